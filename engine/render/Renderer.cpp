#include "engine/render/Renderer.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Raster.h"
#include "engine/render/RenderPass.h"

namespace engine {

namespace {

// An opaque raster stays opaque: what erasing cleared shows black, as over an opaque backing.
void makeOpaque(Raster& raster) {
    cairo_surface_flush(raster.surface());
    for (int y = 0; y < raster.height(); ++y) {
        auto row = reinterpret_cast<uint32_t*>(raster.data() + y * raster.stride());
        for (int x = 0; x < raster.width(); ++x) row[x] |= 0xFF000000;
    }
}

}  // namespace

RenderContext& Renderer::context() {
    static RenderContext ctx;
    return ctx;
}

void Renderer::render(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& color,
                      BlendMode blend) {
    RenderPass(cr, context(), false).drawTop(o, m, color, blend);
}

void Renderer::drawInto(Raster& raster, const DisplayObject& o, const Matrix& m, const ColorTransform& color,
                        BlendMode blend, std::optional<Rectangle> clip) {
    if (raster.disposed()) return;
    cairo_t* cr = cairo_create(raster.surface());
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    RenderPass pass(cr, context(), true);
    pass.drawTop(o, m, color, blend);
    cairo_destroy(cr);
    if (pass.erasedTarget() && !raster.transparent()) makeOpaque(raster);
    raster.markDirty();
}

}  // namespace engine
