/*
 * Stops the badge on frames 1 and 11; the "over" sent from frame 11 lets UITransitionPage accept
 * the click.
 */
#include "game/ui/screens/元件331_14.h"

namespace game {

void 元件331_14::initialize() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(OVER_FRAME, [this] {
        stop();
        if (auto mov = requireChild<engine::Clip>("mov")) mov->play();
        engine::Event over(OVER);
        dispatchEvent(over);
    });
}

}  // namespace game
