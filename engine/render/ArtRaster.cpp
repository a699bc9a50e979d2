#include "engine/render/ArtRaster.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Within this of a whole pixel, a placement is taken as that pixel (rounding error only).
constexpr double kPixelSlack = 1.0 / 256;

}  // namespace

ArtRaster::ArtRaster(cairo_surface_t* surface, double scaleX, double scaleY, int originX, int originY, double phaseX,
                     double phaseY)
    : surface_(surface), scaleX_(scaleX), scaleY_(scaleY), originX_(originX), originY_(originY), phaseX_(phaseX),
      phaseY_(phaseY) {
    cairo_surface_flush(surface_);
}

ArtRaster::~ArtRaster() { cairo_surface_destroy(surface_); }

int ArtRaster::width() const { return cairo_image_surface_get_width(surface_); }
int ArtRaster::height() const { return cairo_image_surface_get_height(surface_); }
size_t ArtRaster::bytes() const { return size_t(cairo_image_surface_get_stride(surface_)) * height(); }

bool ArtRaster::copyWhole(cairo_t* cr) const {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (std::abs(m.xx - scaleX_) > 1e-9 * scaleX_ || std::abs(m.yy - scaleY_) > 1e-9 * scaleY_ || m.xy != 0 ||
        m.yx != 0)
        return false;
    // Device pixel of raster pixel 0: origin - phase + translation, whole when the phases agree.
    double x = originX_ - phaseX_ + m.x0, y = originY_ - phaseY_ + m.y0;
    double wx = std::round(x), wy = std::round(y);
    if (std::abs(x - wx) > kPixelSlack || std::abs(y - wy) > kPixelSlack) return false;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, surface_, wx, wy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

void ArtRaster::draw(cairo_t* cr) const {
    if (copyWhole(cr)) return;
    cairo_save(cr);
    cairo_scale(cr, 1 / scaleX_, 1 / scaleY_);
    cairo_set_source_surface(cr, surface_, originX_ - phaseX_, originY_ - phaseY_);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

int ArtRaster::alphaAt(Point art) const {
    double fx = std::floor(art.x * scaleX_ + phaseX_) - originX_, fy = std::floor(art.y * scaleY_ + phaseY_) - originY_;
    if (!(fx >= 0 && fy >= 0 && fx < width() && fy < height())) return 0;
    auto row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                 int(fy) * cairo_image_surface_get_stride(surface_));
    return int(row[int(fx)] >> 24);
}

}  // namespace engine
