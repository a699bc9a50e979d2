#pragma once

#include "game/ui/StagePage.h"

namespace game {

// The show screen (first form): the replay button fades at speed 0.05 back to "start".
class UIShowPage : public StagePage {
public:
    UIShowPage() : StagePage("replayBtn") {}

protected:
    void leave() override;
};

}  // namespace game
