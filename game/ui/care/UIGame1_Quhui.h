#pragma once

#include "game/ui/care/CoverageStep.h"

namespace game {

// Washing: foam drawn on over the dirt with the sponge, then dirt and foam rinsed off together.
class UIGame1_Quhui : public CoverageStep {
protected:
    Step stepFor(const std::string& mode) const override;
    void start() override;
    void hideAtEnd() override;
};

}  // namespace game
