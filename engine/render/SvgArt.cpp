#include "engine/render/SvgArt.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

#include "engine/display/Stage.h"
#include "engine/render/ArtCache.h"

namespace engine {

namespace {

// The lengths of a transform's axes: how many target units one art unit spans.
void axisScales(double a, double b, double c, double d, double& sx, double& sy) {
    sx = std::hypot(a, b);
    sy = std::hypot(c, d);
}

// The device scale of art units and, for art that is not turned, the sub-pixel part of where its
// origin lands, so that a raster made for it is copied pixel for pixel.
ArtCache::Placement placement(const cairo_matrix_t& m, bool withPhase) {
    ArtCache::Placement p;
    axisScales(m.xx, m.yx, m.xy, m.yy, p.scaleX, p.scaleY);
    if (withPhase && m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0) {
        p.phaseX = m.x0 - std::floor(m.x0);
        p.phaseY = m.y0 - std::floor(m.y0);
        // Whole pixels but for rounding error are whole pixels.
        if (p.phaseX > 1 - 1.0 / 512) p.phaseX = 0;
        if (p.phaseY > 1 - 1.0 / 512) p.phaseY = 0;
    }
    return p;
}

// Whether the art's painted box lands anywhere on the target's clip (parked art costs nothing).
bool onTarget(cairo_t* cr, const cairo_matrix_t& m, const Rectangle& ink) {
    double x[4] = {ink.x, ink.right(), ink.x, ink.right()}, y[4] = {ink.y, ink.y, ink.bottom(), ink.bottom()};
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        double dx = m.xx * x[i] + m.xy * y[i] + m.x0, dy = m.yx * x[i] + m.yy * y[i] + m.y0;
        left = std::min(left, dx), right = std::max(right, dx), top = std::min(top, dy), bottom = std::max(bottom, dy);
    }
    double cx1, cy1, cx2, cy2;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
    cairo_restore(cr);
    return right + 1 >= cx1 && left - 1 <= cx2 && bottom + 1 >= cy1 && top - 1 <= cy2;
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
    ArtCache::Placement at{std::max(sx * fit, 1e-3), std::max(sy * fit, 1e-3)};
    // Off any stage the raster is made for this test alone.
    std::optional<ArtCache> scratch;
    ArtCache& cache = stage() ? stage()->artCache() : scratch.emplace();
    // Art that zooms is hit-tested at a new scale every frame: a raster at a nearby scale
    // answers wherever the pixels around the point agree, which spares making one each time.
    if (auto covered = cache.coversNear(*document_, elementId_, {shift.tx, shift.ty}, at, local)) return *covered;
    auto raster = cache.raster(document_, elementId_, {shift.tx, shift.ty}, ink, at, ArtCache::Use::Hit);
    return raster && raster->alphaAt(local) >= 1;
}

DrawnState SvgArt::drawnState(const RenderContext& ctx, const Matrix& device) const {
    if (!shown_ || !ctx.artCache || !ctx.cache || !ctx.screen) return {};
    Matrix shift = documentToArt();
    cairo_matrix_t m{device.a, device.b, device.c, device.d, device.tx, device.ty};
    auto raster = ctx.cache->raster(document_, elementId_, {shift.tx, shift.ty}, contentBounds(true), placement(m, true),
                                    ArtCache::Use::Live);
    chosenFor_ = device;
    chosen_ = raster;
    chosenVector_ = !raster;
    if (!raster) return {};
    // Resampled, each raster pixel spreads about its own size on the device around the raster.
    Rectangle r = raster->artBounds();
    double padX = 1 / raster->scaleX(), padY = 1 / raster->scaleY();
    Rectangle reach = device.apply(Rectangle{r.x - padX, r.y - padY, r.width + 2 * padX, r.height + 2 * padY});
    return {0, std::move(raster), reach};
}

void SvgArt::drawContent(cairo_t* cr, const RenderContext& ctx) const {
    if (!shown_) return;
    Matrix shift = documentToArt();
    // Pages and other vector targets get the vector itself.
    bool pixelTarget = cairo_surface_get_type(cairo_get_group_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
    if (ctx.artCache && ctx.cache && pixelTarget) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        Rectangle ink = contentBounds(true);
        if (!onTarget(cr, m, ink)) return;
        // Pixels the program reads back keep the whole-pixel rasters they always had, resampled at
        // a fractional offset; the screen gets rasters made at their sub-pixel phase.
        std::shared_ptr<const ArtRaster> raster;
        // The walk before the frame chose the raster, or the vector while the raster is made.
        bool chosen = ctx.screen && Matrix{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0} == chosenFor_;
        if (chosen) raster = chosen_.lock();
        if (!raster && !(chosen && chosenVector_)) {
            auto shared = ctx.lockShared();
            raster = ctx.cache->raster(document_, elementId_, {shift.tx, shift.ty}, ink, placement(m, ctx.screen),
                                       ctx.screen ? ArtCache::Use::Screen : ArtCache::Use::Exact);
        }
        if (raster) {
            raster->draw(cr, ctx.sideBySide);
            return;
        }
    }
    cairo_save(cr);
    cairo_translate(cr, shift.tx, shift.ty);
    document_->draw(cr, elementId_);
    cairo_restore(cr);
}

}  // namespace engine
