/*
 * Answers a press with a sound and a chain of tweens. onDown starts the chain, and each swing
 * starts the next from its completion callback until the table of angles is used up; wiggling_
 * blocks new presses for that whole time.
 */
#include "game/ui/widgets/WigglingProp.h"

#include <iterator>

#include "engine/motion/Tween.h"
#include "game/utils/SoundPlayControl.h"
#include "game/app/Platform.h"

namespace game {

void WigglingProp::initialize() {
    stop();
    setMouseChildren(false);  // the whole prop answers, whichever of its parts is pressed
    setButtonMode(true);
    addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &WigglingProp::onDown);
}

void WigglingProp::onDown(engine::PointerEvent&) {
    if (wiggling_) return;
    wiggling_ = true;
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, sound_, 1);
    swing(0);
}

void WigglingProp::swing(size_t step) {
    // One step past the last swing ends the chain and lets presses start a new one.
    if (step == std::size(SWINGS)) {
        wiggling_ = false;
        return;
    }
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    // Five swings share 0.5 seconds, so each takes 0.1.
    engine::Tween::to(Platform::motion(), shared_from_this(), WIGGLE_SECONDS / double(std::size(SWINGS)),
                      {.rotation = SWINGS[step], .ease = engine::Ease::sineInOut, .onComplete = [weak, step] {
                           if (auto self = std::static_pointer_cast<WigglingProp>(weak.lock())) self->swing(step + 1);
                       }});
}

}  // namespace game
