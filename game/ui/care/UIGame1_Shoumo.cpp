#include "game/ui/care/UIGame1_Shoumo.h"

namespace game {

CoverageStep::Step UIGame1_Shoumo::stepFor(const std::string& mode) const {
    if (mode == "erase") return {"con", 2, "ChongShuiSound", "shoumoChongxi"};
    // The mask goes on in silence: the menu's click is cut short.
    return {"con", 4, "", "shoumo", true};
}

void UIGame1_Shoumo::start() {
    setVisible(false);
    if (auto mask = con()) mask->setVisible(true);
}

void UIGame1_Shoumo::hideAtEnd() {
    // The mask stays, shown whole, until it is rinsed off.
    if (drawOrEraseStr() == "erase") setVisible(false);
}

}  // namespace game
