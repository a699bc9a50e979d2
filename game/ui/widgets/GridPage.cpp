/*
 * Holds a paged grid on its frame and shows the mark of the chosen item alone, matched by name.
 */
#include "game/ui/widgets/GridPage.h"

namespace game {

void GridPage::initialize() {
    stop();
    // The items of a page can be reached only on its frame, so each frame's script settles and
    // marks them afresh.
    for (int frame = 1; frame <= totalFrames(); ++frame) addFrameScript(frame, [this] { settle(); });
}

void GridPage::settle() {
    stop();
    for (int i = 0; i < numChildren(); ++i) {
        auto* item = getChildAt(i)->asContainer();
        if (item && item->name().rfind(ITEM_PREFIX, 0) == 0) item->setMouseChildren(false);
    }
    showMark();
}

void GridPage::select(const std::string& item) {
    selected_ = item;
    showMark();
}

// An empty selected_ hides every mark, since the names compared here begin with "g_".
void GridPage::showMark() {
    for (int i = 0; i < numChildren(); ++i) {
        auto* item = getChildAt(i)->asContainer();
        if (!item || item->name().rfind(ITEM_PREFIX, 0) != 0) continue;
        if (auto mark = item->getChildByName(MARK)) mark->setVisible(item->name() == selected_);
    }
}

}  // namespace game
