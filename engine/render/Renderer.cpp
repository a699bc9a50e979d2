#include "engine/render/Renderer.h"

#include "engine/display/Container.h"
#include "engine/display/Raster.h"

namespace engine {

// A first renderer: transforms, visibility and alpha only.
RenderContext& Renderer::context() {
    static RenderContext ctx;
    return ctx;
}

void Renderer::render(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& color,
                      BlendMode) {
    if (!o.visible() || o.isMask()) return;
    cairo_save(cr);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(cr, &cm);
    cairo_push_group(cr);
    o.drawContent(cr, context());
    if (auto* c = o.asContainer())
        for (auto& k : c->children()) {
            cairo_save(cr);
            render(cr, *k, k->matrix(), {}, k->blendMode());
            cairo_restore(cr);
        }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, o.alpha() * color.alphaMultiplier);
    cairo_restore(cr);
}

void Renderer::drawInto(Raster& raster, const DisplayObject& o, const Matrix& m, const ColorTransform& color,
                        BlendMode blend, std::optional<Rectangle> clip) {
    cairo_t* cr = cairo_create(raster.surface());
    if (clip) {
        cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr);
    }
    render(cr, o, m, color, blend);
    cairo_destroy(cr);
    raster.markDirty();
}

}  // namespace engine
