#pragma once

#include <functional>
#include <optional>

#include "engine/motion/Ease.h"

namespace engine {

// What a tween moves and how. Only the properties given are tweened. Written with designated
// initialisers: TweenVars{.y = 386, .ease = Ease::backOut, .onComplete = [] { ... }}.
struct TweenVars {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    // Both scales at once, for whichever of scaleX and scaleY is not given.
    std::optional<double> scale;
    std::optional<double> alpha;
    std::optional<double> rotation;  // degrees
    // Seconds before the tween starts; its start values are read when it does.
    double delay = 0;
    // None: Ease::quadOut, the classic default.
    Ease::Function ease;
    // Runs once when the tween reaches its end (not when killed or its object died).
    std::function<void()> onComplete;
};

}  // namespace engine
