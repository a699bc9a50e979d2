#include "engine/render/BandPainter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <thread>

#include "engine/render/RenderContext.h"
#include "engine/util/WorkerPool.h"

namespace engine {

namespace {

// Up to half the cores (the art worker and the rest of the machine keep the others), at most eight.
size_t defaultBands() { return std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 8); }

// Device rows cut into at most `bands` runs, each holding about as many of the boxes' pixels as
// the others (where boxes overlap, their pixels count twice, as they are drawn twice).
std::vector<int> bandCuts(const std::vector<PixelBox>& boxes, size_t bands) {
    int top = INT_MAX, bottom = INT_MIN;
    for (auto& b : boxes) top = std::min(top, b.y), bottom = std::max(bottom, b.y + b.height);
    std::vector<long> rowPixels(size_t(bottom - top), 0);
    long total = 0;
    for (auto& b : boxes)
        for (int y = b.y; y < b.y + b.height; ++y) rowPixels[size_t(y - top)] += b.width, total += b.width;
    std::vector<int> cuts{top};
    long sum = 0;
    for (int y = top; y < bottom && cuts.size() < bands; ++y) {
        sum += rowPixels[size_t(y - top)];
        if (sum * long(bands) >= total * long(cuts.size())) cuts.push_back(y + 1);
    }
    if (cuts.back() != bottom) cuts.push_back(bottom);
    return cuts;
}

// A surface over device rows [top, bottom) of `target`'s pixels, in the target's device space.
cairo_surface_t* rowsOf(cairo_surface_t* target, int top, int bottom) {
    double ox, oy;
    cairo_surface_get_device_offset(target, &ox, &oy);
    int first = top + int(std::lround(oy));
    cairo_surface_t* band = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(target) + size_t(first) * cairo_image_surface_get_stride(target),
        cairo_image_surface_get_format(target), cairo_image_surface_get_width(target), bottom - top,
        cairo_image_surface_get_stride(target));
    cairo_surface_set_device_offset(band, ox, -top);
    return band;
}

}  // namespace

BandPainter::BandPainter() : maxBands_(defaultBands()) {}
BandPainter::~BandPainter() = default;

void BandPainter::setBands(size_t bands, long pixelsPerBand) {
    maxBands_ = std::max<size_t>(1, bands);
    pixelsPerBand_ = std::max(1L, pixelsPerBand);
    if (pool_ && pool_->workers() + 1 != maxBands_) pool_.reset();
}

size_t BandPainter::paint(cairo_surface_t* target, const std::vector<PixelBox>& boxes, RenderContext& ctx,
                          const Draw& draw) {
    if (boxes.empty()) return 0;
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_t* cr = cairo_create(target);
        draw(cr, boxes);
        cairo_destroy(cr);
        return 1;
    }
    double ox, oy;
    cairo_surface_get_device_offset(target, &ox, &oy);
    // The target's pixels in device space: no band reaches past them.
    PixelBox pixels{int(std::lround(-ox)), int(std::lround(-oy)), cairo_image_surface_get_width(target),
                    cairo_image_surface_get_height(target)};
    std::vector<PixelBox> parts;
    long area = 0;
    for (auto& b : boxes)
        if (PixelBox part = b.intersection(pixels); !part.empty()) parts.push_back(part), area += long(part.width) * part.height;
    if (parts.empty()) return 0;
    size_t bands = std::min<size_t>(maxBands_, size_t(area / pixelsPerBand_));
    if (bands <= 1) {
        cairo_t* cr = cairo_create(target);
        draw(cr, parts);
        cairo_destroy(cr);
        return 1;
    }
    if (!pool_) pool_ = std::make_unique<WorkerPool>(maxBands_ - 1);
    std::vector<int> cuts = bandCuts(parts, bands);
    cairo_surface_flush(target);
    std::vector<std::function<void()>> jobs;
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
        jobs.push_back([&, top = cuts[i], bottom = cuts[i + 1]] {
            std::vector<PixelBox> rows;
            for (auto& b : parts)
                if (PixelBox row = b.intersection({b.x, top, b.width, bottom - top}); !row.empty()) rows.push_back(row);
            cairo_surface_t* band = rowsOf(target, top, bottom);
            cairo_t* cr = cairo_create(band);
            draw(cr, rows);
            cairo_destroy(cr);
            cairo_surface_finish(band);
            cairo_surface_destroy(band);
        });
    struct Unset {
        RenderContext& ctx;
        ~Unset() { ctx.sideBySide = nullptr; }
    } unset{ctx};
    ctx.sideBySide = &shared_;
    pool_->run(jobs);
    cairo_surface_mark_dirty(target);
    return jobs.size();
}

}  // namespace engine
