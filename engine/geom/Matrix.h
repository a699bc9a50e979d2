#pragma once

#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"

namespace engine {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Position, scale and rotation (degrees) as a display object composes them: scale, rotate, move.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point applyVector(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The bounding box of a transformed rectangle.
    Rectangle apply(const Rectangle& r) const;
    // This transform followed by `then`.
    Matrix then(const Matrix& next) const;
    Matrix inverted() const;
    bool isIdentity() const { return *this == Matrix{}; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace engine
