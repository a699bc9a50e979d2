#pragma once

#include <cstdint>

namespace engine {

// Per-channel multipliers and offsets (offsets in 0..255 units), applied to unpremultiplied colour:
// channel' = clamp(channel * multiplier + offset).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    static ColorTransform alpha(double a) { ColorTransform t; t.alphaMultiplier = a; return t; }
    // This transform followed by `next`.
    ColorTransform then(const ColorTransform& next) const;
    bool isIdentity() const { return *this == ColorTransform{}; }
    // Only the alpha multiplier differs from identity: drawable with a plain paint alpha.
    bool isAlphaOnly() const;
    // Applies to one unpremultiplied ARGB value.
    uint32_t apply(uint32_t argb) const;
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace engine
