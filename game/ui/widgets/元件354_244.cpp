/*
 * Switches off pointer input from a script on frame 1.
 */
#include "game/ui/widgets/元件354_244.h"

namespace game {

void 元件354_244::initialize() {
    addFrameScript(1, [this] {
        setMouseEnabled(false);
        setMouseChildren(false);
    });
}

}  // namespace game
