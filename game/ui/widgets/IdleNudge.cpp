#include "game/ui/widgets/IdleNudge.h"

#include "engine/display/Stage.h"
#include "engine/events/KeyEvent.h"
#include "engine/events/PointerEvent.h"
#include "engine/motion/TimerEvent.h"
#include "game/app/Platform.h"

namespace game {

namespace {

// Every kind of input that ends an idle spell.
constexpr const char* kInputs[] = {engine::PointerEvent::MOUSE_DOWN, engine::PointerEvent::MOUSE_MOVE,
                                   engine::PointerEvent::MOUSE_UP, engine::KeyEvent::KEY_DOWN};

}  // namespace

void IdleNudge::initialize() {
    // Drawn over the hand, yet a press goes through it to the hand.
    setMouseEnabled(false);
    setMouseChildren(false);
    stop();
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &IdleNudge::onAdded);
    addEventListener(engine::Event::REMOVED_FROM_STAGE, this, &IdleNudge::onRemoved);
}

void IdleNudge::watch(Finder finder) {
    finder_ = std::move(finder);
    if (!idle_) {
        idle_ = std::make_unique<engine::Timer>(Platform::motion(), IDLE_MS, 1);
        idle_->addEventListener(engine::TimerEvent::TIMER, this, &IdleNudge::onIdle);
    }
    if (stage()) listenToInput(true);
    hide();
    restart();
}

void IdleNudge::onAdded(engine::Event& e) {
    if (e.target() != this) return;
    // Hidden until a spell of idle time; the placement on the timeline has shown it.
    hide();
    if (!finder_) return;
    listenToInput(true);
    restart();
}

void IdleNudge::onRemoved(engine::Event& e) {
    if (e.target() != this) return;
    stopWatching();
}

void IdleNudge::stopWatching() {
    listenToInput(false);
    if (idle_) idle_->reset();
    hide();
}

void IdleNudge::listenToInput(bool on) {
    if (on == (stage_ != nullptr)) return;
    engine::Stage* s = on ? stage() : stage_;
    if (!s) return;
    // Capture sees input aimed at anything on the stage; the target phase sees input on the stage itself.
    for (const char* type : kInputs)
        for (bool capture : {true, false}) {
            if (on) s->addEventListener(type, this, &IdleNudge::onInput, capture);
            else s->removeEventListener(type, this, &IdleNudge::onInput, capture);
        }
    stage_ = on ? s : nullptr;
}

void IdleNudge::onInput(engine::Event&) {
    hide();
    restart();
}

void IdleNudge::restart() {
    if (!idle_) return;
    idle_->reset();
    idle_->start();
}

void IdleNudge::onIdle(engine::Event&) {
    auto target = finder_ ? finder_() : std::nullopt;
    if (target) return show(*target);
    restart();  // nothing to point at now (an animation plays): look again later
}

void IdleNudge::show(const Target& target) {
    setPosition(target.at.x, target.at.y);
    if (auto rub = getChild<engine::Clip>("rub")) {
        rub->setVisible(target.gesture == Gesture::Rub);
        rub->gotoAndPlay(1);
    }
    if (auto tap = getChild<engine::Clip>("tap")) {
        tap->setVisible(target.gesture == Gesture::Tap);
        tap->gotoAndPlay(1);
    }
    setVisible(true);
}

void IdleNudge::hide() { setVisible(false); }

}  // namespace game
