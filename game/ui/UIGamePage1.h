#pragma once

#include "game/ui/StagePage.h"

namespace game {

// The hand-care stage (first form): its button takes the curtain with game id 2 and badge 2 to "game3".
class UIGamePage1 : public StagePage {
public:
    UIGamePage1() : StagePage("nextBtn") {}

protected:
    void leave() override;
};

}  // namespace game
