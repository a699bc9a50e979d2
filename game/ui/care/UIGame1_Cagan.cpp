/*
 * Sets up a coverage step that ignores the mode, starts hidden and at the end hides only
 * con.waterMc.
 */
#include "game/ui/care/UIGame1_Cagan.h"

namespace game {

CoverageStep::Step UIGame1_Cagan::stepFor(const std::string&) const { return {"con.waterMc", 3, "", "cagan"}; }

void UIGame1_Cagan::start() { setVisible(false); }

void UIGame1_Cagan::hideAtEnd() {
    if (auto water = getChildByPath("con.waterMc")) water->setVisible(false);
}

}  // namespace game
