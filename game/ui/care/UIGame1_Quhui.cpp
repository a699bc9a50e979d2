/*
 * Serves two passes with one clip, told apart by the mode: drawing works on con.paopaoMc alone,
 * erasing on the whole con, and only erasing hides the clip at the end.
 */
#include "game/ui/care/UIGame1_Quhui.h"

namespace game {

CoverageStep::Step UIGame1_Quhui::stepFor(const std::string& mode) const {
    if (mode == "erase") return {"con", 2, "ChongShuiSound", "quhuiChongxi"};
    return {"con.paopaoMc", 1, "PaoPaoSound", "quhui"};
}

void UIGame1_Quhui::start() {
    setVisible(true);
    if (auto dirt = getChildByPath("con.huichenMc")) dirt->setVisible(true);
    if (auto foam = getChildByPath("con.paopaoMc")) foam->setVisible(false);
}

void UIGame1_Quhui::hideAtEnd() {
    // The foam stays, now shown whole, for the rinse.
    if (drawOrEraseStr() == "erase") setVisible(false);
}

}  // namespace game
