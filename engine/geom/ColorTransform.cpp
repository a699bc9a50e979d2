/*
 * Chains colour transforms, tests whether one is a plain alpha change, and applies one to a packed
 * ARGB value channel by channel.
 */
#include "engine/geom/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColorTransform ColorTransform::then(const ColorTransform& n) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * n.redMultiplier;
    r.greenMultiplier = greenMultiplier * n.greenMultiplier;
    r.blueMultiplier = blueMultiplier * n.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * n.alphaMultiplier;
    // The first offset is scaled by the second multiplier: offset 10 followed by multiplier 2 and
    // offset 5 gives 25. Nothing is clamped here, whereas two apply calls clamp in between.
    r.redOffset = redOffset * n.redMultiplier + n.redOffset;
    r.greenOffset = greenOffset * n.greenMultiplier + n.greenOffset;
    r.blueOffset = blueOffset * n.blueMultiplier + n.blueOffset;
    r.alphaOffset = alphaOffset * n.alphaMultiplier + n.alphaOffset;
    return r;
}

bool ColorTransform::isAlphaOnly() const {
    ColorTransform t = *this;
    t.alphaMultiplier = 1;
    return t.isIdentity();
}

uint32_t ColorTransform::apply(uint32_t argb) const {
    auto ch = [](uint32_t v, double m, double o) {
        // Rounds down before clamping: 255 * 0.5 gives 127, and a negative sum gives 0.
        return static_cast<uint32_t>(std::clamp(std::floor(v * m + o), 0.0, 255.0));
    };
    uint32_t a = ch(argb >> 24, alphaMultiplier, alphaOffset);
    uint32_t r = ch((argb >> 16) & 0xFF, redMultiplier, redOffset);
    uint32_t g = ch((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
    uint32_t b = ch(argb & 0xFF, blueMultiplier, blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace engine
