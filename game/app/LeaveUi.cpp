/*
 * Runs the panel that covers the game when the player wants to leave or comes back from the
 * background. init() sizes the parts and listens on the stage; those listeners stay while the
 * panel is off the display list, so a key press or a deactivation can put it back on top. Showing
 * and hiding work by adding and removing the whole clip, and onAdded() and onRemoved() then handle
 * visibility, promotions and the banner. The resume and leave panels share the clip, and opening
 * one hides the other. release() undoes init() and is also run by the destructor.
 */
#include "game/app/LeaveUi.h"

#include <cmath>

#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "engine/host/Host.h"
#include "engine/util/Log.h"
#include "game/app/Platform.h"
#include "game/app/RootScene.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/orvalo/OrValo.h"
#include "game/ui/widgets/ButtonFeedback.h"

namespace game {

using engine::Event;
using loc::LocalizationGAMETITLE;

LeaveUi::~LeaveUi() { release(); }

void LeaveUi::initialize() {
    engine::Clip::initialize();
    stop();
}

std::shared_ptr<engine::DisplayObject> LeaveUi::part(const char* path) const { return getChildByPath(path); }

void LeaveUi::init(engine::Stage& stage, RootScene& host, double width, double height) {
    // Held weakly, so the panel does not keep the stage alive. host_ below is a plain pointer, so
    // the host must live until release() clears it.
    stage_ = stage.weak_from_this();
    host_ = &host;
    stageWidth_ = stage.stageWidth();
    stageHeight_ = stage.stageHeight();
    // With no size given the panel takes 95% of the stage width, rounded down, so a stage 1280
    // wide gives 1216. The height follows from the design proportions, as it does when only one
    // side is given.
    if (width == 0 && height == 0) {
        width = std::floor(0.95 * stageWidth_);
        height = std::floor(width * DESIGN_HEIGHT / DESIGN_WIDTH);
    } else if (height == 0) {
        height = width * DESIGN_HEIGHT / DESIGN_WIDTH;
    } else if (width == 0) {
        width = DESIGN_WIDTH * height / DESIGN_HEIGHT;
    }
    width_ = width;
    height_ = height;
    for (const char* panel : {"resume_ui", "leave_ui"}) {
        // A panel missing from the clip is skipped, so artwork without it still initialises.
        if (auto p = part(panel)) {
            p->setScaleX(widthRatio());
            p->setScaleY(heightRatio());
            p->setVisible(false);
        }
    }
    for (const char* button : {"leave_ui.leaveui_yes", "leave_ui.leaveui_no"})
        if (auto b = part(button)) ButtonFeedback::attach(b);
    setTexts();
    setVisible(false);
    stage.addEventListener(engine::KeyEvent::KEY_DOWN, this, &LeaveUi::onKey);
    stage.addEventListener(Event::DEACTIVATE, this, &LeaveUi::onDeactivate);
    stage.addEventListener(Event::ACTIVATE, this, &LeaveUi::onActivate);
    stage.addEventListener(Event::EXITING, this, &LeaveUi::onExiting);
    addEventListener(Event::ADDED_TO_STAGE, this, &LeaveUi::onAdded);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &LeaveUi::onRemoved);
}

void LeaveUi::release() {
    if (auto stage = stage_.lock()) stage->removeListenersOf(this);
    stage_.reset();
    // Its own listeners go before the removal from the parent, so onRemoved() does not run during
    // the teardown. A second call finds nothing left to undo.
    removeListenersOf(this);
    host_ = nullptr;
    if (auto* p = parent()) p->removeChild(*this);
}

void LeaveUi::setTexts() {
    struct Text { const char* path; const char* key; const char* toCase; };
    auto& loc = LocalizationGAMETITLE::instance();
    // Each row names a field by its path in the clip, the text key and the letter case. A path
    // that leads to no text field is passed over.
    for (Text t : {Text{"leave_ui.exit", LocalizationGAMETITLE::IDS_TR_EXIT_THE_GAME, "caseUpFirst"},
                   Text{"leave_ui.leaveui_yes.yes", LocalizationGAMETITLE::IDS_TR_YES, "caseUp"},
                   Text{"leave_ui.leaveui_no.no", LocalizationGAMETITLE::IDS_TR_NO, "caseUp"},
                   Text{"resume_ui.resume", LocalizationGAMETITLE::IDS_TR_RESUME_THE_GAME, "caseUpFirst"},
                   Text{"resume_ui.leaveui_yes.ok", LocalizationGAMETITLE::IDS_TR_OK, "caseUp"}})
        if (auto field = std::dynamic_pointer_cast<engine::TextField>(part(t.path))) loc.locText(field, t.key, 1, true, t.toCase);
}

void LeaveUi::notify(const char* type) {
    Event e(type);
    dispatchEvent(e);
}

void LeaveUi::putOnTop() {
    auto stage = std::static_pointer_cast<engine::Stage>(stage_.lock());
    if (!stage) return;
    // Already on the stage, the panel only moves to the last index, which is drawn on top.
    // Otherwise it is added, and that leads to onAdded().
    if (parent() == stage.get())
        stage->setChildIndex(*this, stage->numChildren() - 1);
    else
        stage->addChild(shared_from_this());
}

void LeaveUi::onDeactivate(Event&) {
    backgroundMode = true;
    if (!host_) return;
    // No resume panel opens over the preloader or when orvaloInterstitial is set. The flag is
    // cleared below, so the first trip to the background passes without the panel and the next one
    // opens it.
    if (!host_->preloaderActive && !host_->orvaloInterstitial) openResume();
    // Only one trip to the background is excused.
    if (host_->orvaloInterstitial) host_->orvaloInterstitial = false;
}

// Uses host_ unchecked; onDeactivate() has tested it before calling.
void LeaveUi::openResume() {
    engine::Log::write("[LEAVEUI] displayResumeUIonResumeUI");
    host_->activateSound(false);
    putOnTop();
    notify(EVENT_RESUME_OPEN);
    if (auto leave = part("leave_ui")) leave->setVisible(false);
    if (auto resume = part("resume_ui")) {
        resume->setVisible(true);
        resume->addEventListener(engine::PointerEvent::CLICK, this, &LeaveUi::closeResume);
    }
    resumeOn = true;
}

void LeaveUi::closeResume(Event&) {
    notify(EVENT_RESUME_CLOSE);
    if (auto resume = part("resume_ui")) {
        resume->setVisible(false);
        // Taken off again because openResume() adds it each time the panel opens.
        resume->removeEventListener(engine::PointerEvent::CLICK, this, &LeaveUi::closeResume);
    }
    // Removing the clip leads to onRemoved(), which hides the promotions and brings the banner
    // back.
    if (auto* p = parent()) p->removeChild(*this);
    resumeOn = false;
    if (host_) host_->activateSound(true);
}

void LeaveUi::onActivate(Event&) {
    backgroundMode = false;
    engine::Log::write("onActivate");
}

void LeaveUi::onKey(engine::KeyEvent& e) {
    switch (e.key) {
        case engine::Key::Back:
            e.preventDefault();  // the platform would close the application
            putOnTop();
            openLeave();
            break;
        case engine::Key::Menu:
            putOnTop();
            openLeave();
            break;
        case engine::Key::Search: break;
        case engine::Key::Other:
            if (host_) host_->activateSound(false);
            break;
    }
}

// Also serves while the resume panel is open: that panel is hidden and loses its click listener,
// so a click can no longer run closeResume() behind the leave question.
void LeaveUi::openLeave() {
    notify(EVENT_LEAVE_OPEN);
    // A second add of the same listener is ignored, so each button reacts once per press.
    if (auto yes = part("leave_ui.leaveui_yes")) yes->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &LeaveUi::onYes);
    if (auto no = part("leave_ui.leaveui_no")) no->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &LeaveUi::onNo);
    if (auto leave = part("leave_ui")) leave->setVisible(true);
    if (auto resume = part("resume_ui")) {
        resume->setVisible(false);
        resume->removeEventListener(engine::PointerEvent::CLICK, this, &LeaveUi::closeResume);
    }
    resumeOn = false;
}

// Only asks the runtime to exit; the sound is silenced in onExiting(), when the stage announces
// the exit.
void LeaveUi::onYes(Event&) { Platform::runtime().requestExit(); }

void LeaveUi::onNo(Event&) {
    // The panel is off the display list before listeners hear of the close.
    if (auto* p = parent()) p->removeChild(*this);
    resumeOn = false;
    notify(EVENT_LEAVE_CLOSE);
}

void LeaveUi::onExiting(Event&) {
    if (host_) host_->activateSound(false);
}

// Includes the test of host_, so callers may use host_ freely once this is true.
bool LeaveUi::advertsSupported() const { return host_ && host_->advertsSupported(); }

void LeaveUi::onAdded(Event&) {
    setVisible(true);
    // Centres the panel: a width of 1216 on a stage of 1280 puts x at 32.
    setPosition((stageWidth_ - width_) / 2, (stageHeight_ - height_) / 2);
    // The shade covers the whole stage behind the panels.
    if (auto shade = part("shade")) shade->setPosition(-x(), -y());
    // w and h follow the panel's size, while a and b shrink measures taken on a 780 by 300 area to
    // a 386 by 148 box: at w = 1 the width 742 becomes about 367.
    double w = widthRatio(), h = heightRatio(), a = 386.0 / 780, b = 148.0 / 300;
    orvalo::OrValo::show("horizontal", 206 * w, 300 * h, 386 * w, 148 * h, *this, 20 * a * w, 20 * b * h, 742 * a * w,
                         264 * b * h, 242 * a * w);
    if (advertsSupported()) host_->adMob->setVisibility(false);
}

// Reverses onAdded() whichever way the panel left the stage, except through release(), which has
// already dropped this listener.
void LeaveUi::onRemoved(Event&) {
    setVisible(false);
    orvalo::OrValo::hide();
    if (advertsSupported()) host_->adMob->setVisibility(true);
}

}  // namespace game
