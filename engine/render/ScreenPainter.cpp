#include "engine/render/ScreenPainter.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

PixelBox whole(cairo_surface_t* s) { return {0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)}; }

// Where two surfaces of one size differ by more than rounding: the smallest box holding every
// such pixel, how many there are and the largest difference of a channel.
struct Difference {
    PixelBox box;
    int levels = 0;
    long pixels = 0;
};

Difference difference(cairo_surface_t* a, cairo_surface_t* b) {
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    int left = w, top = h, right = -1, bottom = -1, levels = 0;
    long pixels = 0;
    for (int y = 0; y < h; ++y) {
        auto ra = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a));
        auto rb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b));
        for (int x = 0; x < w; ++x) {
            if (ra[x] == rb[x]) continue;
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((ra[x] >> shift) & 0xFF) - int((rb[x] >> shift) & 0xFF)));
            if (most <= ScreenPainter::kRoundingLevels) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = y;
            levels = std::max(levels, most);
            ++pixels;
        }
    }
    if (right < 0) return {};
    return {{left, top, right - left + 1, bottom - top + 1}, levels, pixels};
}

void fillBackground(cairo_t* cr, uint32_t background) {
    cairo_set_source_rgb(cr, ((background >> 16) & 0xFF) / 255.0, ((background >> 8) & 0xFF) / 255.0,
                         (background & 0xFF) / 255.0);
    cairo_paint(cr);
}

void drawBoxes(cairo_t* cr, const Stage& stage, const Matrix& device, uint32_t background,
               const std::vector<PixelBox>& boxes) {
    for (auto& box : boxes) {
        if (box.empty()) continue;
        cairo_save(cr);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_clip(cr);
        fillBackground(cr, background);
        Renderer::render(cr, stage, device);
        cairo_restore(cr);
    }
}

}  // namespace

std::vector<PixelBox> ScreenPainter::paint(cairo_surface_t* target, Stage& stage, const Matrix& device,
                                           uint32_t background) {
    if (target != lastTarget_) tracker_.reset();
    lastTarget_ = target;
    ++paints_;
    RenderContext ctx = stage.renderContext();
    ctx.screen = true;
    std::vector<PixelBox> boxes = tracker_.damage(stage, device, ctx, whole(target));
    // The layers moving whole are drawn from pictures of them, in this frame and in its check.
    struct Unset {
        Stage& stage;
        ~Unset() { stage.renderContext().snapshots = nullptr; }
    } unset{stage};
    // A failed drawing leaves the boxes half drawn: the next paint starts over.
    try {
        snapshots_.update(tracker_.snapshots(), bands_, stage.renderContext());
        stage.renderContext().snapshots = snapshots_.empty() ? nullptr : &snapshots_;
        draw(target, stage, device, background, boxes);
        if (checking_) check(target, stage, device, background);
    } catch (...) {
        tracker_.reset();
        throw;
    }
    return boxes;
}

void ScreenPainter::draw(cairo_surface_t* target, Stage& stage, const Matrix& device, uint32_t background,
                         const std::vector<PixelBox>& boxes) {
    lastBands_ = bands_.paint(target, boxes, stage.renderContext(), [&](cairo_t* cr, const std::vector<PixelBox>& parts) {
        drawBoxes(cr, stage, device, background, parts);
    });
    cairo_surface_flush(target);
}

void ScreenPainter::check(cairo_surface_t* target, Stage& stage, const Matrix& device, uint32_t background) {
    PixelBox all = whole(target);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> fresh(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, all.width, all.height), cairo_surface_destroy);
    // Drawn whole on this thread alone: what bands drawn side by side must match too.
    cairo_t* cr = cairo_create(fresh.get());
    drawBoxes(cr, stage, device, background, {all});
    cairo_destroy(cr);
    cairo_surface_flush(fresh.get());
    auto [missed, levels, pixels] = difference(target, fresh.get());
    // A box drawn on its own may round an edge or a blend a few levels apart from the whole, and
    // now and then a lone pixel of an antialiased edge further.
    if (pixels <= kStrayPixels && levels <= kStrayLevels) return;
    ++misses_;
    Log::write("[Render] paint " + std::to_string(paints_) + " missed a change at " + std::to_string(missed.x) + "," +
               std::to_string(missed.y) + " " + std::to_string(missed.width) + "x" + std::to_string(missed.height) +
               " (" + std::to_string(pixels) + " pixels, up to " + std::to_string(levels) + " levels)");
    // Show the whole redraw, so that one miss is reported once.
    cr = cairo_create(target);
    cairo_set_source_surface(cr, fresh.get(), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

}  // namespace engine
