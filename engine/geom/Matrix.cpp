/*
 * Builds, chains and inverts 2D affine transforms, and finds the bounding box of a transformed
 * rectangle.
 */
#include "engine/geom/Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    // Most objects are not turned, and every walk of the tree composes every matrix: no sine then
    // (the same values, signed zeros and all).
    if (rotationDeg == 0) return {scaleX, 0.0 * scaleX, -0.0 * scaleY, scaleY, x, y};
    double r = rotationDeg * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Rectangle Matrix::apply(const Rectangle& r) const {
    // Any corner can become the extreme one: a 10 by 20 rectangle at the origin, turned by 90
    // degrees, spans x -20 to 0 and y 0 to 10.
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}),
                  apply(Point{r.x, r.bottom()}), apply(Point{r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x); t = std::min(t, q.y);
        rr = std::max(rr, q.x); bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

Matrix Matrix::then(const Matrix& n) const {
    // The translation passes through n as well: a move by 5 followed by a scale of 2 moves by 10.
    return {a * n.a + b * n.c,           a * n.b + b * n.d,
            c * n.a + d * n.c,           c * n.b + d * n.d,
            tx * n.a + ty * n.c + n.tx,  tx * n.b + ty * n.d + n.ty};
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A scale of 0 has no inverse; every point then maps to the negated translation instead of
    // dividing by zero.
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    return {d / det, -b / det, -c / det, a / det,
            (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace engine
