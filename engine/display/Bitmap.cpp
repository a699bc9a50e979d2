#include "engine/display/Bitmap.h"

#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/render/SourceView.h"

namespace engine {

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
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, raster_->width(), raster_->height());
    cairo_fill(cr);
}

}  // namespace engine
