#pragma once

#include "game/ui/StagePage.h"

namespace game {

// The nail-art stage (first form): the curtain with game id 3 and badge 3 to "game4".
class UIGamePage2 : public StagePage {
public:
    UIGamePage2() : StagePage("nextBtn") {}

protected:
    void leave() override;
};

}  // namespace game
