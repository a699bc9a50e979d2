#include "engine/render/ArtRaster.h"

#include <cmath>
#include <cstdint>

namespace engine {

ArtRaster::ArtRaster(cairo_surface_t* surface, double scaleX, double scaleY, int originX, int originY)
    : surface_(surface), scaleX_(scaleX), scaleY_(scaleY), originX_(originX), originY_(originY) {
    cairo_surface_flush(surface_);
}

ArtRaster::~ArtRaster() { cairo_surface_destroy(surface_); }

int ArtRaster::width() const { return cairo_image_surface_get_width(surface_); }
int ArtRaster::height() const { return cairo_image_surface_get_height(surface_); }
size_t ArtRaster::bytes() const { return size_t(cairo_image_surface_get_stride(surface_)) * height(); }

void ArtRaster::draw(cairo_t* cr) const {
    cairo_save(cr);
    cairo_scale(cr, 1 / scaleX_, 1 / scaleY_);
    cairo_set_source_surface(cr, surface_, originX_, originY_);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

int ArtRaster::alphaAt(Point art) const {
    double fx = std::floor(art.x * scaleX_) - originX_, fy = std::floor(art.y * scaleY_) - originY_;
    if (!(fx >= 0 && fy >= 0 && fx < width() && fy < height())) return 0;
    auto row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                 int(fy) * cairo_image_surface_get_stride(surface_));
    return int(row[int(fx)] >> 24);
}

}  // namespace engine
