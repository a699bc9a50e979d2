#include "engine/render/Renderer.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Raster.h"
#include "engine/display/Stage.h"
#include "engine/render/ArtCache.h"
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

// Runs `draw` with the render context of the object's stage, or off any stage with a default one
// and an art cache of its own, so that the pixels are those the object would get on a stage.
template <class Draw>
void withContext(const DisplayObject& o, Draw&& draw) {
    if (const Stage* stage = o.stage()) return draw(stage->renderContext());
    ArtCache scratch;
    RenderContext ctx;
    ctx.cache = &scratch;
    draw(ctx);
}

}  // namespace

void Renderer::render(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& color,
                      BlendMode blend) {
    withContext(o, [&](const RenderContext& ctx) { RenderPass(cr, ctx, false).drawTop(o, m, color, blend); });
}

void Renderer::drawInto(Raster& raster, const DisplayObject& o, const Matrix& m, const ColorTransform& color,
                        BlendMode blend, std::optional<Rectangle> clip) {
    if (raster.disposed()) return;
    cairo_t* cr = cairo_create(raster.surface());
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    bool erased = false;
    withContext(o, [&](const RenderContext& ctx) {
        RenderPass pass(cr, ctx, true);
        pass.drawTop(o, m, color, blend);
        erased = pass.erasedTarget();
    });
    cairo_destroy(cr);
    if (erased && !raster.transparent()) makeOpaque(raster);
    raster.markDirty();
}

}  // namespace engine
