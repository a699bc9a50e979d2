/*
 * Makes the clip invisible from a script on frame 1.
 */
#include "game/ui/widgets/元件343_397.h"

namespace game {

void 元件343_397::initialize() {
    addFrameScript(1, [this] { setVisible(false); });
}

}  // namespace game
