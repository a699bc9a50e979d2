#include "engine/render/ArtRaster.h"

#include <cmath>
#include <algorithm>
#include <cstdint>

#include "engine/render/SourceView.h"

namespace engine {

namespace {

// Within this of a whole pixel, a placement is taken as that pixel (rounding error only).
constexpr double kPixelSlack = 1.0 / 256;

const uint32_t* rowOf(cairo_surface_t* s, int y) {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
}

// Whether every pixel inside the one-pixel ring is opaque (stops at the first that is not).
bool insideOpaque(cairo_surface_t* s) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (w < 3 || h < 3) return false;
    for (int y = 1; y < h - 1; ++y) {
        const uint32_t* row = rowOf(s, y);
        for (int x = 1; x < w - 1; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

ArtRaster::ArtRaster(cairo_surface_t* surface, double scaleX, double scaleY, int originX, int originY, double phaseX,
                     double phaseY)
    : surface_(surface), scaleX_(scaleX), scaleY_(scaleY), originX_(originX), originY_(originY), phaseX_(phaseX),
      phaseY_(phaseY) {
    cairo_surface_flush(surface_);
    opaqueInside_ = insideOpaque(surface_);
}

ArtRaster::~ArtRaster() { cairo_surface_destroy(surface_); }

int ArtRaster::width() const { return cairo_image_surface_get_width(surface_); }
int ArtRaster::height() const { return cairo_image_surface_get_height(surface_); }
size_t ArtRaster::bytes() const { return size_t(cairo_image_surface_get_stride(surface_)) * height(); }

bool ArtRaster::copyWhole(cairo_t* cr, cairo_surface_t* source) const {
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
    if (opaqueInside_ && insideCopyable(cr)) {
        copyInside(cr, source, wx, wy);
    } else {
        cairo_set_source_surface(cr, source, wx, wy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    return true;
}

// Over opaque pixels, blending gives the source itself; copying gives it too when the clip is
// whole pixels (a soft clip edge would be mixed differently).
bool ArtRaster::insideCopyable(cairo_t* cr) const {
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    bool whole = clip->status == CAIRO_STATUS_SUCCESS && clip->num_rectangles <= 1;
    for (int i = 0; whole && i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& r = clip->rectangles[i];
        whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) &&
                r.height == std::floor(r.height);
    }
    cairo_rectangle_list_destroy(clip);
    return whole;
}

// The inside copied at device pixel (x, y) under an identity matrix; the ring around it is clear,
// so blending it would change nothing.
void ArtRaster::copyInside(cairo_t* cr, cairo_surface_t* source, double x, double y) const {
    cairo_set_source_surface(cr, source, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x + 1, y + 1, width() - 2, height() - 2);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
}

Rectangle ArtRaster::artBounds() const {
    return {(originX_ - phaseX_) / scaleX_, (originY_ - phaseY_) / scaleY_, width() / scaleX_, height() / scaleY_};
}

void ArtRaster::draw(cairo_t* cr, bool ownView) const {
    SourceView source(surface_, ownView);
    if (copyWhole(cr, source.get())) return;
    cairo_save(cr);
    cairo_scale(cr, 1 / scaleX_, 1 / scaleY_);
    cairo_set_source_surface(cr, source.get(), originX_ - phaseX_, originY_ - phaseY_);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

void ArtRaster::alphaRange(Point art, int radius, int& least, int& greatest) const {
    int fx = int(std::floor(art.x * scaleX_ + phaseX_)) - originX_, fy = int(std::floor(art.y * scaleY_ + phaseY_)) - originY_;
    least = 255, greatest = 0;
    for (int y = fy - radius; y <= fy + radius; ++y)
        for (int x = fx - radius; x <= fx + radius; ++x) {
            int a = x >= 0 && y >= 0 && x < width() && y < height() ? int(rowOf(surface_, y)[x] >> 24) : 0;
            least = std::min(least, a), greatest = std::max(greatest, a);
        }
}

int ArtRaster::alphaAt(Point art) const {
    double fx = std::floor(art.x * scaleX_ + phaseX_) - originX_, fy = std::floor(art.y * scaleY_ + phaseY_) - originY_;
    if (!(fx >= 0 && fy >= 0 && fx < width() && fy < height())) return 0;
    auto row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                 int(fy) * cairo_image_surface_get_stride(surface_));
    return int(row[int(fx)] >> 24);
}

}  // namespace engine
