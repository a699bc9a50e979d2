#pragma once

#include "game/ui/care/CoverageStep.h"

namespace game {

// The hand mask: put on with the brush, then rinsed off with the shower.
class UIGame1_Shoumo : public CoverageStep {
protected:
    Step stepFor(const std::string& mode) const override;
    void start() override;
    void hideAtEnd() override;
};

}  // namespace game
