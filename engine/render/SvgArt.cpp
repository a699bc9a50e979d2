#include "engine/render/SvgArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ArtCache.h"

namespace engine {

namespace {

// The lengths of a transform's axes: how many target units one art unit spans.
void axisScales(double a, double b, double c, double d, double& sx, double& sy) {
    sx = std::hypot(a, b);
    sy = std::hypot(c, d);
}

}  // namespace

SvgArt::SvgArt(const std::string& path, std::string elementId, SvgOrigin origin)
    : SvgArt(SvgDocument::load(path), std::move(elementId), origin) {}

SvgArt::SvgArt(std::shared_ptr<const SvgDocument> document, std::string elementId, SvgOrigin origin)
    : document_(std::move(document)), elementId_(std::move(elementId)), origin_(origin) {
    if (!document_ || !document_->ok()) return;
    if (auto g = document_->geometry(elementId_)) {
        geometry_ = *g;
        shown_ = !g->ink.isEmpty();
    }
}

SvgArt::~SvgArt() = default;

Matrix SvgArt::documentToArt() const {
    if (origin_ == SvgOrigin::Document || elementId_.empty()) return {};
    return Matrix::translation(-geometry_.ink.x, -geometry_.ink.y);
}

Rectangle SvgArt::contentBounds(bool withStroke) const {
    if (!shown_) return {};
    return documentToArt().apply(withStroke ? geometry_.ink : geometry_.logical);
}

bool SvgArt::hitContent(Point local) const {
    if (!shown_ || !contentBounds(true).contains(local.x, local.y)) return false;
    // Pixel-exact in the units of the root (stage units when on stage).
    Matrix m = concatenatedMatrix();
    double sx, sy;
    axisScales(m.a, m.b, m.c, m.d, sx, sy);
    Rectangle ink = contentBounds(true);
    // Very large art is tested on a raster scaled down to fit the cache.
    double fit = std::min(1.0, (ArtCache::kMaxSide - 4) / std::max(ink.width * sx, ink.height * sy));
    Matrix shift = documentToArt();
    auto raster = ArtCache::shared().raster(*document_, elementId_, {shift.tx, shift.ty}, ink,
                                            std::max(sx * fit, 1e-3), std::max(sy * fit, 1e-3));
    return raster && raster->alphaAt(local) >= 1;
}

void SvgArt::drawContent(cairo_t* cr, const RenderContext& ctx) const {
    if (!shown_) return;
    Matrix shift = documentToArt();
    // Pages and other vector targets get the vector itself.
    bool pixelTarget = cairo_surface_get_type(cairo_get_group_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
    if (ctx.artCache && pixelTarget) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        double sx, sy;
        axisScales(m.xx, m.yx, m.xy, m.yy, sx, sy);
        auto raster = ArtCache::shared().raster(*document_, elementId_, {shift.tx, shift.ty}, contentBounds(true), sx, sy);
        if (raster) {
            raster->draw(cr);
            return;
        }
    }
    cairo_save(cr);
    cairo_translate(cr, shift.tx, shift.ty);
    document_->draw(cr, elementId_);
    cairo_restore(cr);
}

}  // namespace engine
