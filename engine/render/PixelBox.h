#pragma once

#include <algorithm>
#include <cmath>

#include "engine/geom/Rectangle.h"

namespace engine {

// A rectangle of whole device pixels.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;

    // Coordinates beyond this are treated as unbounded (recording surfaces, huge transforms).
    static constexpr int kLimit = 1 << 22;

    // The pixels a rectangle touches, rounded outwards; empty for non-finite input.
    static PixelBox around(const Rectangle& r) {
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.right()) || !std::isfinite(r.bottom()))
            return {};
        auto clampd = [](double v) { return int(std::clamp(v, -double(kLimit), double(kLimit))); };
        int x0 = clampd(std::floor(r.x)), y0 = clampd(std::floor(r.y));
        int x1 = clampd(std::ceil(r.right())), y1 = clampd(std::ceil(r.bottom()));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }
    int bottom() const { return y + height; }

    PixelBox grown(int dx, int dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }

    PixelBox intersection(const PixelBox& o) const {
        int l = std::max(x, o.x), t = std::max(y, o.y);
        int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }

    bool operator==(const PixelBox&) const = default;
};

}  // namespace engine
