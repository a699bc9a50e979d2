#include "engine/render/LayerSnapshots.h"

#include <algorithm>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/render/BandPainter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SourceView.h"

namespace engine {

struct LayerSnapshots::Shot {
    uint64_t serial;
    uint64_t content;
    Matrix device;  // where the layer was when the picture was taken
    std::vector<unsigned char> pixels;  // outlives the surface drawn into it
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{nullptr, cairo_surface_destroy};
};

LayerSnapshots::LayerSnapshots() = default;
LayerSnapshots::~LayerSnapshots() = default;

void LayerSnapshots::update(const std::vector<Wanted>& wanted, BandPainter& bands, RenderContext& ctx) {
    std::vector<std::unique_ptr<Shot>> kept;
    for (const Wanted& w : wanted) {
        auto same = std::find_if(shots_.begin(), shots_.end(), [&w](const std::unique_ptr<Shot>& s) {
            return s && s->serial == w.serial && s->content == w.content;
        });
        if (same != shots_.end()) {
            kept.push_back(std::move(*same));
            continue;
        }
        auto shot = std::make_unique<Shot>();
        shot->serial = w.serial;
        shot->content = w.content;
        shot->device = w.device;
        int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w.box.width);
        if (stride <= 0 || w.box.height <= 0) continue;
        shot->pixels = clearPixels(size_t(stride) * size_t(w.box.height));
        shot->surface.reset(cairo_image_surface_create_for_data(shot->pixels.data(), CAIRO_FORMAT_ARGB32, w.box.width,
                                                                w.box.height, stride));
        if (cairo_surface_status(shot->surface.get()) != CAIRO_STATUS_SUCCESS) continue;
        cairo_surface_set_device_offset(shot->surface.get(), -w.box.x, -w.box.y);
        bands.paint(shot->surface.get(), {w.box}, ctx, [&w](cairo_t* cr, const std::vector<PixelBox>& parts) {
            for (auto& part : parts) {
                cairo_save(cr);
                cairo_rectangle(cr, part.x, part.y, part.width, part.height);
                cairo_clip(cr);
                Renderer::render(cr, *w.layer, w.device);
                cairo_restore(cr);
            }
        });
        cairo_surface_flush(shot->surface.get());
        kept.push_back(std::move(shot));
    }
    // The memory of a picture let go serves the next one.
    for (auto& dropped : shots_)
        if (dropped && dropped->pixels.capacity() > spare_.capacity()) {
            dropped->surface.reset();
            spare_ = std::move(dropped->pixels);
        }
    shots_ = std::move(kept);
}

// Memory for a picture, cleared, written here on the caller's thread. New memory is mapped in as
// it is first written, and the bands drawing a picture side by side would wait for one another
// doing that (several times as long as one thread alone); memory a picture had is mapped already.
std::vector<unsigned char> LayerSnapshots::clearPixels(size_t bytes) {
    std::vector<unsigned char> pixels;
    if (spare_.capacity() >= bytes) pixels = std::move(spare_);
    spare_ = {};
    pixels.assign(bytes, 0);
    return pixels;
}

bool LayerSnapshots::draw(cairo_t* cr, const DisplayObject& layer, const Matrix& device, bool ownView) const {
    auto found = std::find_if(shots_.begin(), shots_.end(),
                              [&layer](const std::unique_ptr<Shot>& s) { return s->serial == layer.serial(); });
    if (found == shots_.end()) return false;
    const Shot& shot = **found;
    // From where the layer is now back to where it was when taken.
    Matrix back = device.inverted().then(shot.device);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    SourceView source(shot.surface.get(), ownView);
    cairo_set_source_surface(cr, source.get(), 0, 0);
    cairo_matrix_t m{back.a, back.b, back.c, back.d, back.tx, back.ty};
    cairo_pattern_set_matrix(cairo_get_source(cr), &m);
    cairo_pattern_set_filter(cairo_get_source(cr), back == Matrix{} ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

}  // namespace engine
