#pragma once

#include "game/ui/StagePage.h"

namespace game {

// The accessory stage (first form): the fade at speed 0.05 to "show".
class UIGamePage3 : public StagePage {
public:
    UIGamePage3() : StagePage("nextBtn") {}

protected:
    void leave() override;
};

}  // namespace game
