#pragma once

#include <cairo.h>

#include <cstddef>

#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"

namespace engine {

// One piece of art rasterised at one scale and one sub-pixel phase. Art point a lands on raster
// pixel a * scale - origin + phase, so a raster made for a device placement (scale s, translation
// t with phase = t - floor(t)) is copied there pixel for pixel.
class ArtRaster {
public:
    // Takes ownership of `surface` (ARGB32, premultiplied).
    ArtRaster(cairo_surface_t* surface, double scaleX, double scaleY, int originX, int originY, double phaseX = 0,
              double phaseY = 0);
    ~ArtRaster();
    ArtRaster(const ArtRaster&) = delete;
    ArtRaster& operator=(const ArtRaster&) = delete;

    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double phaseX() const { return phaseX_; }
    double phaseY() const { return phaseY_; }
    int width() const;
    int height() const;
    size_t pixels() const { return size_t(width()) * size_t(height()); }
    size_t bytes() const;

    // Draws onto cr with its current matrix in art units: a plain copy when that matrix is the
    // raster's scale and a translation whose sub-pixel part is the raster's phase, resampled
    // otherwise. `ownView`: read the pixels through a surface of this drawing's own (SourceView).
    void draw(cairo_t* cr, bool ownView = false) const;
    // Premultiplied alpha (0..255) at a point in art units; 0 outside the raster.
    int alphaAt(Point art) const;
    // The least and greatest alpha of the pixels within `radius` pixels of the one at a point in
    // art units (pixels outside the raster count as clear).
    void alphaRange(Point art, int radius, int& least, int& greatest) const;
    // Every pixel inside the clear ring around the art is opaque (a background): the inside is
    // then copied, not blended, which gives the same pixels faster.
    bool opaqueInside() const { return opaqueInside_; }
    cairo_surface_t* surface() const { return surface_; }
    // What the raster covers in art units (its clear ring included).
    Rectangle artBounds() const;

private:
    bool copyWhole(cairo_t* cr, cairo_surface_t* source) const;
    bool insideCopyable(cairo_t* cr) const;
    void copyInside(cairo_t* cr, cairo_surface_t* source, double x, double y) const;

    cairo_surface_t* surface_;
    double scaleX_, scaleY_;
    int originX_, originY_;
    double phaseX_, phaseY_;
    bool opaqueInside_ = false;
};

}  // namespace engine
