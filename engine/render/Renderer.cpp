#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/display/DisplayObject.h"
#include "engine/display/Raster.h"
#include "engine/display/Stage.h"
#include "engine/render/ArtCache.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SvgArt.h"
#include "engine/display/Container.h"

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

// The raster pixels a drawing can have changed: what it painted with room for antialiased
// edges, or the whole raster when filters may spread it further.
Rectangle touched(const DisplayObject& o, const Matrix& m, const std::optional<Rectangle>& clip) {
    std::function<bool(const DisplayObject&)> filtered = [&](const DisplayObject& d) {
        if (!d.filters().empty()) return true;
        if (auto* box = d.asContainer())
            for (auto& child : box->children())
                if (filtered(*child)) return true;
        return false;
    };
    Rectangle all{-1e9, -1e9, 2e9, 2e9};
    Rectangle box = filtered(o) ? all : o.boundsThrough(m, true);
    box = box.isEmpty() ? Rectangle{} : Rectangle{box.x - 2, box.y - 2, box.width + 4, box.height + 4};
    return clip ? box.intersection(*clip) : box;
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

// Walks a tree as RenderPass draws it into a raster and notes where each SVG art lands: the
// exact scale of its device matrix at phase 0, as a raster read back asks the cache for.
class AheadWalk {
public:
    AheadWalk(const DisplayObject& top, const Matrix& device, Point size) : top_(top), topDevice_(device), size_(size) {}

    std::vector<ArtCache::Ahead> run() {
        subtree(top_, topDevice_);  // the top's own look is the caller's
        return std::move(found_);
    }

private:
    void object(const DisplayObject& o, const Matrix& device, const Matrix& parentDevice, bool shows) {
        double det = device.a * device.d - device.b * device.c;
        if (!std::isfinite(det) || std::abs(det) <= 1e-12 || !shows) return;
        if (auto& mask = o.mask()) {
            Matrix maskDevice = mask->root() == top_.root()
                                    ? mask->concatenatedMatrix().then(top_.concatenatedMatrix().inverted()).then(topDevice_)
                                    : mask->matrix().then(parentDevice);
            subtree(*mask, maskDevice);
        }
        subtree(o, device);
    }
    void subtree(const DisplayObject& o, const Matrix& device) {
        if (auto* art = dynamic_cast<const SvgArt*>(&o)) note(*art, device);
        if (auto* box = o.asContainer())
            for (auto& child : box->children())
                if (child->visible() && !child->isMask())
                    object(*child, child->matrix().then(device), device, shows(*child));
    }
    // As RenderPass tells an object that no pixel of can come out.
    static bool shows(const DisplayObject& o) {
        double alpha = o.colorTransform().alphaMultiplier * o.alpha();
        return std::max(255 * alpha, alpha) + o.colorTransform().alphaOffset >= 1;
    }
    void note(const SvgArt& art, const Matrix& m) {
        Rectangle ink = art.contentBounds(true);
        if (art.empty() || ink.isEmpty()) return;
        double x[4] = {ink.x, ink.right(), ink.x, ink.right()}, y[4] = {ink.y, ink.y, ink.bottom(), ink.bottom()};
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            double dx = m.a * x[i] + m.c * y[i] + m.tx, dy = m.b * x[i] + m.d * y[i] + m.ty;
            left = std::min(left, dx), right = std::max(right, dx), top = std::min(top, dy), bottom = std::max(bottom, dy);
        }
        if (right + 1 < 0 || left - 1 > size_.x || bottom + 1 < 0 || top - 1 > size_.y) return;
        Matrix shift = art.documentToArt();
        found_.push_back({art.document(), art.elementId(), {shift.tx, shift.ty}, ink,
                          {std::hypot(m.a, m.b), std::hypot(m.c, m.d)}});
    }

    const DisplayObject& top_;
    Matrix topDevice_;
    Point size_;
    std::vector<ArtCache::Ahead> found_;
};

}  // namespace

std::vector<ArtCache::Ahead> Renderer::artAhead(const DisplayObject& object, const Matrix& matrix, Point size) {
    return AheadWalk(object, matrix, size).run();
}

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
    raster.markDirty(touched(o, m, clip));
}

}  // namespace engine
