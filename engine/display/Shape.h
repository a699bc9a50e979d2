/*
 * Ties a vector drawing to the display tree: bounds, hits and painting are passed on to the
 * Graphics it owns, in local coordinates.
 */
#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Graphics.h"

namespace engine {

// A vector drawing with no children.
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rectangle contentBounds(bool withStroke) const override { return graphics_.bounds(withStroke); }
    bool hitContent(Point local) const override { return graphics_.hit(local); }
    void drawContent(cairo_t* cr, const RenderContext&) const override { graphics_.draw(cr); }
    // Only the hash is set; the drawing's version serves as it, since drawing calls change it.
    DrawnState drawnState(const RenderContext&, const Matrix&) const override { return {graphics_.version()}; }

private:
    Graphics graphics_;
};

}  // namespace engine
