/*
 * Holds a rectangle as its top-left corner and size, and derives edges, hit tests, overlaps and
 * unions from them.
 */
#pragma once

#include <algorithm>

#include "engine/geom/Point.h"

namespace engine {

// An axis-aligned rectangle; a width or height of 0 or less is empty.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The left and top edges are inside, the right and bottom ones outside, so of two rectangles
    // side by side only one contains a point on the shared edge.
    bool contains(double px, double py) const {
        return px >= x && px < right() && py >= y && py < bottom();
    }
    bool intersects(const Rectangle& o) const { return !intersection(o).isEmpty(); }

    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch give the default rectangle at 0, 0, not a strip of no width
        // where they meet.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }

    // The smallest rectangle holding both; an empty side is ignored.
    Rectangle united(const Rectangle& o) const {
        // Checked first, so when both are empty this one is returned unchanged.
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }

    bool operator==(const Rectangle&) const = default;
};

}  // namespace engine
