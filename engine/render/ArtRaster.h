#pragma once

#include <cairo.h>

#include <cstddef>

#include "engine/geom/Point.h"

namespace engine {

// One piece of art rasterised at one scale. Pixel (0, 0) holds the art point
// (origin / scale), so the art's own units map onto pixels by the scale alone.
class ArtRaster {
public:
    // Takes ownership of `surface` (ARGB32, premultiplied).
    ArtRaster(cairo_surface_t* surface, double scaleX, double scaleY, int originX, int originY);
    ~ArtRaster();
    ArtRaster(const ArtRaster&) = delete;
    ArtRaster& operator=(const ArtRaster&) = delete;

    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    int width() const;
    int height() const;
    size_t bytes() const;

    // Draws onto cr with its current matrix in art units; exact pixels when that matrix is the
    // raster's scale and a whole-pixel shift, resampled otherwise.
    void draw(cairo_t* cr) const;
    // Premultiplied alpha (0..255) at a point in art units; 0 outside the raster.
    int alphaAt(Point art) const;

private:
    cairo_surface_t* surface_;
    double scaleX_, scaleY_;
    int originX_, originY_;
};

}  // namespace engine
