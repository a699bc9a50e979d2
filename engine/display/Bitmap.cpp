#include "engine/display/Bitmap.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/render/SourceView.h"

namespace engine {

namespace {

// Smoothed pixels are filtered well; on screen, where a bitmap shrunk by less than half (a zoom
// going by) looks the same resampled bilinearly, at a fraction of the cost of Cairo's good filter,
// which convolves every pixel when shrinking.
cairo_filter_t filterFor(cairo_t* cr, bool smoothing, bool screen) {
    if (!smoothing) return CAIRO_FILTER_NEAREST;
    if (!screen) return CAIRO_FILTER_GOOD;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    bool mildly = std::min(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy)) >= 0.5;
    return mildly ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD;
}

}  // namespace

Rectangle Bitmap::contentBounds(bool) const {
    if (!raster_ || raster_->disposed()) return {};
    return raster_->rect();
}

bool Bitmap::hitContent(Point p) const {
    if (!raster_ || raster_->disposed()) return false;
    return (raster_->getPixel32(int(std::floor(p.x)), int(std::floor(p.y))) >> 24) != 0;
}

void Bitmap::drawContent(cairo_t* cr, const RenderContext& ctx) const {
    if (!raster_ || raster_->disposed()) return;
    SourceView source(raster_->surface(), ctx.sideBySide);
    cairo_set_source_surface(cr, source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filterFor(cr, smoothing_, ctx.screen));
    cairo_rectangle(cr, 0, 0, raster_->width(), raster_->height());
    cairo_fill(cr);
}

}  // namespace engine
