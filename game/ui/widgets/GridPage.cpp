#include "game/ui/widgets/GridPage.h"

namespace game {

void GridPage::initialize() {
    stop();
    for (int frame = 1; frame <= totalFrames(); ++frame) addFrameScript(frame, [this] { settle(); });
}

void GridPage::settle() {
    stop();
    for (int i = 0; i < numChildren(); ++i) {
        auto* item = getChildAt(i)->asContainer();
        if (item && item->name().rfind(ITEM_PREFIX, 0) == 0) item->setMouseChildren(false);
    }
}

}  // namespace game
