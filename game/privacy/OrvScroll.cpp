/*
 * Turns pointer presses into year steps. A press on an arrow or on the element sets state_, stage
 * events track the pointer and end the press, and every frame tick() feeds acc_ until it passes
 * the threshold and move() shifts the year. build() has to run first, since it makes the clip and
 * reads the current year that ages and limits are computed from.
 */
#include "game/privacy/OrvScroll.h"

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "engine/services/Device.h"
#include "game/privacy/CtrlEU.h"

namespace game::privacy {

using engine::PointerEvent;

OrvScroll::OrvScroll(CtrlEU& ctrl) : OrvEf(ctrl) {}

void OrvScroll::build() {
    mc = ctrl().makeSymbol("McScroll");
    mc->setName("mc");
    mc->stop();
    addChild(mc);
    addEventListener(PointerEvent::MOUSE_DOWN, this, &OrvScroll::onDragDown);
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &OrvScroll::onAdded);
    addEventListener(engine::Event::ENTER_FRAME, this, &OrvScroll::onFrame);
    // The element may already be on a stage, in which case no ADDED_TO_STAGE would follow; a null
    // stage is ignored and onAdded catches it later.
    listenStage(stage());
    for (auto [name, state] : {std::pair{"btnUp", UP_HELD}, std::pair{"btnDown", DOWN_HELD}})
        if (auto arrow = mc->requireChild(name)) {
            arrow->setButtonMode(true);
            arrows_.emplace_back(arrow.get(), arrow->addEventListener(PointerEvent::MOUSE_DOWN,
                                                                      [this, s = state](engine::Event&) { press(s); }));
        }
    lastYear_ = ctrl().year();  // the device's date
    yearUser = lastYear_ - adultAge_;
    drawStart();
}

OrvScroll::~OrvScroll() { leaveStage(); }

void OrvScroll::listenStage(engine::Stage* stage) {
    // Returning early for the same stage keeps its listeners from being registered twice; a
    // different stage first loses the old ones.
    if (!stage || stage == stage_.lock().get()) return;
    leaveStage();
    stage_ = stage->weak_from_this();
    stage->addEventListener(PointerEvent::MOUSE_UP, this, &OrvScroll::onStageUp);
    stage->addEventListener(PointerEvent::MOUSE_MOVE, this, &OrvScroll::onStageMove);
}

void OrvScroll::leaveStage() {
    if (auto stage = stage_.lock()) {
        stage->removeEventListener(PointerEvent::MOUSE_UP, this, &OrvScroll::onStageUp);
        stage->removeEventListener(PointerEvent::MOUSE_MOVE, this, &OrvScroll::onStageMove);
    }
    stage_.reset();
}

void OrvScroll::onAdded(engine::Event&) { listenStage(stage()); }

// Steps once immediately, so a short click moves one year even if no frame passes before the
// release; holding on repeats through tick().
void OrvScroll::press(int state) {
    acc_ = 0;
    state_ = state;
    move(state == UP_HELD ? -1 : 1);
}

void OrvScroll::onDragDown(engine::Event& e) {
    pointerY_ = static_cast<PointerEvent&>(e).stageY;
    // An arrow press that bubbles up to the element has already set state_, so it stays an arrow
    // press and does not turn into a drag.
    if (state_ != IDLE) return;
    state_ = DRAGGING;
    acc_ = 0;
    refY_ = pointerY_;
}

void OrvScroll::onStageUp(engine::Event&) { state_ = IDLE; }
void OrvScroll::onStageMove(engine::Event& e) { pointerY_ = static_cast<PointerEvent&>(e).stageY; }
void OrvScroll::onFrame(engine::Event&) { tick(); }

// A held arrow adds or subtracts 3 a frame and must exceed 21, so it repeats on every 8th frame
// (24). A drag adds its distance from refY_ each frame: held 7 pixels above it, acc_ runs 7, 14,
// 21, 28 and steps to an earlier year on the 4th. refY_ then moves to the pointer, so a drag held
// still stops stepping.
void OrvScroll::tick() {
    if (state_ == IDLE) return;
    if (state_ == DRAGGING) acc_ += refY_ - pointerY_;
    else if (state_ == DOWN_HELD) acc_ -= BUTTON_SPEED;
    else acc_ += BUTTON_SPEED;
    if (acc_ > SENSITIVITY) {
        acc_ = 0;
        refY_ = pointerY_;
        move(-1);
    } else if (acc_ < -SENSITIVITY) {
        acc_ = 0;
        refY_ = pointerY_;
        move(1);
    }
}

void OrvScroll::move(int shift) {
    // The start view has the placeholder between two years, for example 2007 and 2008 with
    // yearUser 2007. A first step back therefore only brings 2007 to the middle, while a first
    // step forward selects 2008.
    if (!yearMoved && shift == -1) shift = 0;
    yearMoved = true;
    yearUser += shift;
    if (yearUser > lastYear_) yearUser = lastYear_;
    draw();
}

// Before build() only adultAge_ matters, because build() computes yearUser again from the real
// current year.
void OrvScroll::setAgeAdult(int age) {
    adultAge_ = age;
    yearUser = lastYear_ - adultAge_;
    drawStart();
}

void OrvScroll::show(const std::string& lines) {
    if (auto txt = mc ? mc->requireChild<engine::TextField>("txt") : nullptr) txt->setText(lines);
}

std::string OrvScroll::shownText() const {
    auto txt = mc ? mc->getChild<engine::TextField>("txt") : nullptr;
    return txt ? txt->text() : "";
}

void OrvScroll::drawStart() {
    show(std::to_string(yearUser) + "\n---\n" + std::to_string(yearUser + 1) + "\n");
}

// The selected year is the middle line; the third stays blank when the selection is the current
// year, so no future year is shown.
void OrvScroll::draw() {
    std::string third = yearUser + 1 > lastYear_ ? "" : std::to_string(yearUser + 1);
    show(std::to_string(yearUser - 1) + "\n" + std::to_string(yearUser) + "\n" + third + "\n");
}

bool OrvScroll::setProperty(const std::string& name, const Value& value) {
    if (name == "ageAdult") {
        setAgeAdult(value.integer());
        return true;
    }
    return OrvEf::setProperty(name, value);
}

std::optional<Value> OrvScroll::property(const std::string& name) const {
    if (name == "userAge") return Value(userAge());
    if (name == "yearMoved") return Value(yearMoved);
    if (name == "yearUser") return Value(yearUser);
    return OrvEf::property(name);
}

engine::DisplayObject* OrvScroll::part(const std::string& name) const { return name == "mc" ? mc.get() : nullptr; }

void OrvScroll::dispose() {
    OrvEf::dispose();
    removeEventListener(PointerEvent::MOUSE_DOWN, this, &OrvScroll::onDragDown);
    removeEventListener(engine::Event::ADDED_TO_STAGE, this, &OrvScroll::onAdded);
    removeEventListener(engine::Event::ENTER_FRAME, this, &OrvScroll::onFrame);
    leaveStage();
    // The arrows are raw pointers into mc and their listeners capture this, so they are detached
    // before the clip is released.
    for (auto& [arrow, id] : arrows_) arrow->removeEventListener(PointerEvent::MOUSE_DOWN, id);
    arrows_.clear();
    if (mc) removeChild(*mc);
    mc.reset();
}

}  // namespace game::privacy
