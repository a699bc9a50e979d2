/*
 * Turns on button mode from a script on frame 1.
 */
#include "game/ui/widgets/元件334_15.h"

namespace game {

void 元件334_15::initialize() {
    addFrameScript(1, [this] { setButtonMode(true); });
}

}  // namespace game
