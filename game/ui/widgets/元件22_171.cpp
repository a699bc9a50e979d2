/*
 * Stops the clip from a script on its first frame.
 */
#include "game/ui/widgets/元件22_171.h"

namespace game {

void 元件22_171::initialize() {
    addFrameScript(1, [this] { stop(); });
}

}  // namespace game
