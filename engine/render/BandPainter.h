#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/render/PixelBox.h"

namespace engine {

struct RenderContext;
class WorkerPool;

// Draws large areas of an image surface in bands of rows side by side on threads. Each band draws
// into a surface over its rows of the target's pixels, placed where they are on the target (the
// same device space, clip and sub-pixel phases as a drawing of the whole, so the same pixels).
class BandPainter {
public:
    // Fewer pixels than this a band are drawn faster on one thread than handed out (waking a
    // thread costs about what compositing a few layers of this many pixels does).
    static constexpr long kBandPixels = 32 * 1024;
    using Draw = std::function<void(cairo_t*, const std::vector<PixelBox>&)>;

    BandPainter();
    ~BandPainter();
    BandPainter(const BandPainter&) = delete;
    BandPainter& operator=(const BandPainter&) = delete;

    // Areas of at least `pixelsPerBand` pixels a band are drawn in up to `bands` bands (the
    // caller's thread draws one); 1 draws everything on the caller.
    void setBands(size_t bands, long pixelsPerBand = kBandPixels);

    // Calls `draw` with a context on `target` (an image surface, device offset and all) and the
    // parts of `boxes` (device pixels) it is to draw, once per band; while bands run side by side
    // `ctx` says so (RenderContext::sideBySide). Returns how many bands drew.
    size_t paint(cairo_surface_t* target, const std::vector<PixelBox>& boxes, RenderContext& ctx, const Draw& draw);

private:
    size_t maxBands_;
    long pixelsPerBand_ = kBandPixels;
    std::unique_ptr<WorkerPool> pool_;
    std::mutex shared_;
};

}  // namespace engine
