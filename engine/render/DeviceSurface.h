#pragma once

#include <cairo.h>

#include <cstdint>

#include "engine/geom/ColorTransform.h"
#include "engine/render/PixelBox.h"

namespace engine {

// An offscreen surface over a box of a target's device space, with a context that draws on it in
// the target's device coordinates. Groups, masks and filtered objects are drawn into these and
// then painted back onto the target at the same place.
class DeviceSurface {
public:
    enum class Kind {
        LikeTarget,  // whatever suits the target (vector on a PDF page)
        Pixels,      // ARGB32 image, for per-pixel work
        Coverage,    // A8 image, for masks
    };

    DeviceSurface(cairo_surface_t* target, PixelBox box, Kind kind);
    ~DeviceSurface();
    DeviceSurface(const DeviceSurface&) = delete;
    DeviceSurface& operator=(const DeviceSurface&) = delete;

    bool ok() const { return cr_ != nullptr; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    const PixelBox& box() const { return box_; }

    // Premultiplied ARGB32 pixels (Pixels surfaces only); call pixelsChanged() after writing.
    uint32_t* row(int y) const;
    void pixelsChanged() const { cairo_surface_mark_dirty(surface_); }

    // Applies a colour transform to every pixel that holds paint (alpha > 0), exact to the integer.
    void applyColorTransform(const ColorTransform& color);

    // Paints this surface onto `target` (any matrix) at its place with an operator and an alpha,
    // through the coverage of `mask` when one is given.
    void paintOnto(cairo_t* target, cairo_operator_t op, double alpha, const DeviceSurface* mask) const;

private:
    PixelBox box_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace engine
