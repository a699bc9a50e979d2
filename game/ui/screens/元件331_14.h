#pragma once

#include "engine/display/Clip.h"

namespace game {

// The stage badge of the curtain (ba1 to ba3): stopped on frame 1 a stage still to come, on
// frame 10 a stage done; played from frame 1 it stops on frame 11, starts its shine `mov` and
// says "over".
class 元件331_14 : public engine::Clip {
public:
    static constexpr const char* OVER = "over";
    static constexpr int OVER_FRAME = 11;

    void initialize() override;
};

}  // namespace game
