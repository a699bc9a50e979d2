#pragma once

#include "game/ui/care/CoverageStep.h"

namespace game {

// The toner: dabbed on with the cotton pad; it fades into the skin before the step reports.
class UIGame1_Shuangfushui : public CoverageStep {
public:
    static constexpr double FADE_SECONDS = 1;

protected:
    Step stepFor(const std::string& mode) const override;
    void start() override;
    void hideAtEnd() override;
    void report() override;
};

}  // namespace game
