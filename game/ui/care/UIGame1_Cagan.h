#pragma once

#include "game/ui/care/CoverageStep.h"

namespace game {

// Drying: the water drops rubbed away with the towel (after the rinse, and again after the spa).
class UIGame1_Cagan : public CoverageStep {
protected:
    Step stepFor(const std::string& mode) const override;
    void start() override;
    void hideAtEnd() override;
};

}  // namespace game
