/*
 * Runs three steps on the same ten nails, each opened by its own WorkInit method, which first
 * calls bind to store the screen and clear the last step's state. Cutting goes from a press
 * through cut to tipFallen, which counts a nail when its tip has finished falling. Filing and
 * buffing share one path, driven by a RubStep: stage moves reach onMove, which calls rubNail for
 * each nail. All three use count_ to detect the tenth nail and end in report, whose handler may
 * start the next step.
 */
#include "game/ui/care/UIGame1_Zhijia.h"

#include "engine/display/Stage.h"
#include "engine/motion/Tween.h"
#include "game/app/Platform.h"
#include "game/events/StepCompleteEvent.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/utils/Cursor.h"
#include "game/utils/EffectAction.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

using engine::Event;
using engine::PointerEvent;
using Sound = SoundPlayControl;

namespace {
std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }
}  // namespace

// The stage listener refers to this object and must not outlive it.
UIGame1_Zhijia::~UIGame1_Zhijia() { stopListening(); }

void UIGame1_Zhijia::initialize() { addEventListener(Event::ADDED_TO_STAGE, this, &UIGame1_Zhijia::start); }

// --- Children

std::shared_ptr<engine::Clip> UIGame1_Zhijia::nail(int i) const { return getChild<engine::Clip>(numbered("t", i)); }

std::shared_ptr<engine::DisplayObject> UIGame1_Zhijia::tip(int i) const { return getChildByPath(numbered("t", i) + ".t1"); }

std::shared_ptr<engine::Clip> UIGame1_Zhijia::progress(int i) const {
    return std::dynamic_pointer_cast<engine::Clip>(getChildByPath(numbered("pBar.p", i)));
}

std::shared_ptr<engine::DisplayObject> UIGame1_Zhijia::hint(int i) const { return getChildByPath(numbered("tsMc.t", i)); }

std::shared_ptr<engine::DisplayObject> UIGame1_Zhijia::screenChild(const std::string& name) const {
    auto screen = game1Mc_.lock();
    return screen ? screen->getChildByName(name) : nullptr;
}

std::shared_ptr<ProgressBar> UIGame1_Zhijia::bar() const { return std::dynamic_pointer_cast<ProgressBar>(screenChild("tsMc")); }

void UIGame1_Zhijia::showGroup(const char* name, bool shown) const {
    if (auto group = requireChild(name)) group->setVisible(shown);
}

void UIGame1_Zhijia::restTip(int i) const {
    auto t = tip(i);
    if (!t) return;
    // The tween goes first; a fall still under way would otherwise keep writing over the position,
    // alpha and rotation set below.
    engine::Tween::killTweensOf(Platform::motion(), t.get());
    t->setVisible(false);
    t->setY(CLIP_Y);
    t->setAlpha(1);
    t->setRotation(0);
}

// First display, before any nail step: long nails, nothing else shown.
void UIGame1_Zhijia::start(Event& e) {
    if (e.target() != this) return;
    removeEventListener(Event::ADDED_TO_STAGE, this, &UIGame1_Zhijia::start);
    setVisible(true);
    for (int i = 1; i <= NAILS; ++i) {
        if (auto n = nail(i)) n->gotoAndStop(1);
        restTip(i);
        if (auto p = progress(i)) {
            p->gotoAndStop(1);
            p->setVisible(false);
        }
        if (auto t = hint(i)) t->setVisible(true);
    }
    showGroup("tsMc", false);
    showGroup("pBar", false);
    // Hints and bars lie over the nails: presses go through them to the nail.
    for (const char* group : {"tsMc", "pBar"})
        if (auto* box = getChild<engine::Container>(group).get()) {
            box->setMouseEnabled(false);
            box->setMouseChildren(false);
        }
}

void UIGame1_Zhijia::bind(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc) {
    game1Mc_ = std::static_pointer_cast<engine::Container>(game1Mc.shared_from_this());
    eventMc_ = eventMc;
    // Ends a rubbing step that may still be running, so its moves cannot count towards the new
    // step.
    stopListening();
    count_ = 0;
}

void UIGame1_Zhijia::report(const std::string& label) {
    StepCompleteEvent done(label);
    auto target = eventMc_.lock();
    if (!target) target = game1Mc_.lock();
    if (target) target->dispatchEvent(done);
}

// --- Cutting

void UIGame1_Zhijia::jianzhijiaWorkInit(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc) {
    // Comes first because bar() and screenChild() find their clips through the screen stored here.
    bind(game1Mc, eventMc);
    if (auto b = bar()) {
        b->init(false);
        b->setVisible(false);
    }
    showGroup("tsMc", true);
    auto clipper = screenChild(CUTTING_TOOL);
    if (auto* box = clipper ? clipper->asContainer() : nullptr)
        if (auto jaws = box->requireChild<engine::Clip>("t")) jaws->gotoAndStop(1);
    Cursor::getInstance().setCursor(clipper);
    for (int i = 1; i <= NAILS; ++i) {
        auto n = nail(i);
        if (!n) continue;
        // Each nail has its own listener, which cut removes, so a nail is cut at most once per
        // step.
        n->addEventListener(PointerEvent::MOUSE_DOWN, this, &UIGame1_Zhijia::onNailDown);
        EffectAction::addEventEffect(*n);
    }
}

void UIGame1_Zhijia::onNailDown(PointerEvent& e) {
    auto* pressed = dynamic_cast<engine::DisplayObject*>(e.currentTarget());
    if (!pressed || pressed->name().size() < 2) return;
    // The name must be one character followed by the number: "t10" gives 10. std::stoi throws if
    // no digit follows the first character.
    cut(std::stoi(pressed->name().substr(1)));
}

void UIGame1_Zhijia::cut(int i) {
    auto n = nail(i);
    auto t = tip(i);
    if (!n || !t) return;
    // Removed at the press rather than when the tip lands, so a second press during the
    // half-second fall cannot count the nail twice.
    n->removeEventListener(PointerEvent::MOUSE_DOWN, this, &UIGame1_Zhijia::onNailDown);
    if (auto h = hint(i)) h->setVisible(false);
    Sound::playSoundMethod(Sound::GAMES, "CutSound", 1);
    EffectAction::removeEventEffect(*n);
    t->setVisible(true);
    // The jaws start from frame 2 and return to frame 1 when the timeline calls back.
    auto clipper = screenChild(CUTTING_TOOL);
    if (auto* box = clipper ? clipper->asContainer() : nullptr)
        if (auto jaws = box->requireChild<engine::Clip>("t"))
            snap_.init(jaws, [jaws] { jaws->gotoAndStop(1); }, 2);
    n->gotoAndStop(2);
    // The callback uses `this`, so it first checks through the weak pointer that the clip still
    // exists.
    std::weak_ptr<engine::DisplayObject> self = weak_from_this();
    // A tip resting at y 46 falls to 146 while it turns once and fades out; restTip then puts it
    // back, hidden.
    engine::Tween::to(Platform::motion(), t, 0.5,
                      {.y = t->y() + 100, .alpha = 0, .rotation = 360, .onComplete = [self, this, i] {
                           if (self.lock()) tipFallen(i);
                       }});
}

void UIGame1_Zhijia::tipFallen(int i) {
    restTip(i);
    // Counted on landing, not on the press, so the step cannot report while a tip is still
    // falling.
    ++count_;
    // The cast keeps the fraction: three of ten nails give 0.3.
    if (auto b = bar()) b->setPercent(double(count_) / NAILS);
    if (count_ < NAILS) return;
    showGroup("tsMc", false);
    Sound::playSoundMethod(Sound::GAMES, "WorkDoneSound", 1);
    Cursor::getInstance().setCursor(nullptr);
    if (auto b = bar()) b->finish();
    report(CUTTING_LABEL);
}

// --- Filing and buffing

void UIGame1_Zhijia::mozhijiaWorkInit(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc) {
    bind(game1Mc, eventMc);
    prepareRubbing(FILING);
    startRubbing(FILING);
}

void UIGame1_Zhijia::dalaWorkInit(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc) {
    bind(game1Mc, eventMc);
    prepareRubbing(BUFFING);
    startRubbing(BUFFING);
}

void UIGame1_Zhijia::prepareRubbing(const RubStep& step) {
    showGroup("tsMc", true);
    for (int i = 1; i <= NAILS; ++i) {
        // Sets every nail to the frame this step begins from, whatever it showed before: 2 for
        // filing, 3 for buffing.
        if (auto n = nail(i)) n->gotoAndStop(step.startFrame);
        restTip(i);
        if (auto h = hint(i)) h->setVisible(true);
        if (auto p = progress(i)) {
            p->gotoAndStop(1);
            p->setVisible(false);
        }
    }
    // Filing leaves every count at 25, and rubNail refuses a nail at that count, so buffing has to
    // begin from zero.
    num_.fill(0);
    showGroup("pBar", false);
}

void UIGame1_Zhijia::startRubbing(const RubStep& step) {
    if (auto b = bar()) {
        b->init(true);
        b->setVisible(false);
    }
    showGroup("pBar", true);
    count_ = 0;
    for (int i = 1; i <= NAILS; ++i)
        if (auto n = nail(i)) EffectAction::addEventEffect(*n);
    Cursor::getInstance().setCursor(screenChild(step.tool));
    // The loop runs silent and is heard only while a move rubs a nail.
    Sound::playSoundMethod(Sound::GAMES, step.sound, LOOPED);
    Sound::gamesMute(0);
    engine::Stage* stage = this->stage();
    if (!stage) return;
    // Points at one of the static RubStep constants, so it stays valid for the whole step. onMove
    // does nothing while it is null.
    rubbing_ = &step;
    stage_ = stage->weak_from_this();
    stage->addEventListener(PointerEvent::MOUSE_MOVE, this, &UIGame1_Zhijia::onMove);
}

bool UIGame1_Zhijia::rubNail(int i, const engine::DisplayObject& hitMc) {
    auto n = nail(i);
    // Nails are numbered from 1 and the array from 0: nail 10 uses num_[9].
    int& rubs = num_[i - 1];
    // The rub test is last because it can move the nail's reference x; a finished nail no longer
    // reaches it.
    if (!n || rubs >= RUBS || !rub_.rubbing(n, hitMc)) return false;
    ++rubs;
    Sound::gamesMute(1);
    if (auto p = progress(i)) {
        p->setVisible(true);
        // Spreads 25 rubs over 100 frames: the first rub shows frame 4, the last frame 100.
        p->gotoAndStop(rubs * 4);
    }
    if (rubs < RUBS) return true;
    // Reached once per nail and step, since later calls return above when the count is already 25.
    ++count_;
    if (auto h = hint(i)) h->setVisible(false);
    n->gotoAndStop(rubbing_->doneFrame);
    if (auto b = bar()) b->setPercent(double(count_) / NAILS);
    return true;
}

void UIGame1_Zhijia::onMove(PointerEvent&) {
    auto tool = rubbing_ ? screenChild(rubbing_->tool) : nullptr;
    auto hitMc = tool && tool->asContainer() ? tool->asContainer()->getChildByName("hitMc") : nullptr;
    if (!hitMc) return;
    // Muted before the nails are tried; rubNail turns the sound on again if this move rubs at
    // least one of them.
    Sound::gamesMute(0);
    for (int i = 1; i <= NAILS; ++i)
        if (!rubNail(i, *hitMc))
            if (auto p = progress(i)) p->setVisible(false);
    if (count_ >= NAILS) finishRubbing();
}

void UIGame1_Zhijia::finishRubbing() {
    // Copied now because stopListening clears rubbing_, while the label is needed at the very end.
    std::string label = rubbing_->label;
    Sound::stopSoundMethod(Sound::GAMES);
    showGroup("tsMc", false);
    for (int i = 1; i <= NAILS; ++i) {
        if (auto p = progress(i)) p->setVisible(false);
        if (auto n = nail(i)) EffectAction::removeEventEffect(*n);
    }
    stopListening();
    Sound::playSoundMethod(Sound::GAMES, "WorkDoneSound", 1);
    Cursor::getInstance().setCursor(nullptr);
    if (auto b = bar()) b->finish();
    // Comes last, so that when a handler starts the next step at once, no cleanup here undoes its
    // setup.
    report(label);
}

void UIGame1_Zhijia::stopListening() {
    // With no stage remembered, only the fields are cleared, so bind and the destructor can call
    // this whether or not a rubbing step is running.
    rubbing_ = nullptr;
    if (auto stage = stage_.lock()) stage->removeEventListener(PointerEvent::MOUSE_MOVE, this, &UIGame1_Zhijia::onMove);
    stage_.reset();
}

}  // namespace game
