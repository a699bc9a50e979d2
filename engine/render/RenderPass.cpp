#include "engine/render/RenderPass.h"

#include <cmath>
#include <exception>
#include <mutex>
#include <set>
#include <string>

#include "engine/display/Container.h"
#include "engine/render/FilterPainter.h"
#include "engine/render/LayerSnapshots.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

Matrix currentMatrix(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

// Cairo refuses (and stops drawing for good) on a matrix it cannot invert.
bool invertible(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// No pixel can come out with any alpha (colour transforms touch only painted pixels).
bool showsNothing(const ColorTransform& c) {
    return std::max(255 * c.alphaMultiplier, c.alphaMultiplier) + c.alphaOffset < 1;
}

// The transform is a plain fade, done when the group is painted rather than per pixel.
bool paintedWithAlpha(const ColorTransform& c) { return c.isAlphaOnly() && c.alphaMultiplier <= 1; }

cairo_operator_t operatorFor(BlendMode blend) {
    switch (blend) {
        case BlendMode::Erase: return CAIRO_OPERATOR_DEST_OUT;
        case BlendMode::Difference: return CAIRO_OPERATOR_DIFFERENCE;
        case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
        case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
        case BlendMode::Add: return CAIRO_OPERATOR_ADD;
        case BlendMode::Normal:
        case BlendMode::Layer: break;
    }
    return CAIRO_OPERATOR_OVER;
}

// A failing object is logged once per distinct fault, not on every frame.
void reportFailure(const DisplayObject& o, const std::string& what) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    std::string line = "Renderer: drawing " + (o.name().empty() ? std::string("an object") : o.name()) +
                       " failed: " + what;
    if (reported.insert(line).second) Log::write(line);
}

}  // namespace

class RenderPass::FrameScope {
public:
    FrameScope(std::vector<Frame>& frames, Frame frame) : frames_(frames) { frames_.push_back(frame); }
    ~FrameScope() { frames_.pop_back(); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    std::vector<Frame>& frames_;
};

RenderPass::RenderPass(cairo_t* cr, const RenderContext& ctx, bool targetIsLayer) : ctx_(ctx) {
    // Rasters are read back by the program; a screen or a page is only looked at.
    ctx_.screen = !targetIsLayer;
    frames_.push_back({cr, targetIsLayer, 1});
}

void RenderPass::drawTop(const DisplayObject& top, const Matrix& matrix, const ColorTransform& color,
                         BlendMode blend) {
    Matrix base = currentMatrix(cr());
    top_ = &top;
    topDevice_ = matrix.then(base);
    // Filter sizes are stage pixels: measure how the root's space maps onto the device.
    Matrix rootToDevice = top.concatenatedMatrix().inverted().then(topDevice_);
    double det = std::abs(rootToDevice.a * rootToDevice.d - rootToDevice.b * rootToDevice.c);
    filterScale_ = std::isfinite(det) && det > 0 ? std::sqrt(det) : 1;
    cairo_save(cr());
    drawObject(top, topDevice_, base, Look{color, blend});
    cairo_restore(cr());
}

void RenderPass::drawChild(const DisplayObject& o, const Matrix& parentDevice) {
    if (!o.visible() || o.isMask()) return;
    Look look{o.colorTransform(), o.blendMode(), o.filters().empty() ? nullptr : &o.filters(), o.mask().get()};
    look.color.alphaMultiplier *= o.alpha();
    drawObject(o, o.matrix().then(parentDevice), parentDevice, look);
}

void RenderPass::drawObject(const DisplayObject& o, const Matrix& device, const Matrix& parentDevice,
                            const Look& look) {
    if (!invertible(device) || showsNothing(look.color)) return;
    const Container* box = o.asContainer();
    bool hasChildren = box && box->numChildren() > 0;
    // A lone drawing composes the same in a layer of its own as straight onto the target.
    bool normal = look.blend == BlendMode::Normal || (look.blend == BlendMode::Layer && !hasChildren);
    bool plain = look.color.isIdentity() && !look.filters && !look.mask && normal;
    if (plain) return drawSubtree(o, device);
    if (look.blend == BlendMode::Erase && !hasLayer()) return;  // nothing it may erase

    std::pair<int, int> margin{0, 0};
    if (look.filters) margin = FilterPainter(filterScale_).margin(*look.filters);
    PixelBox area = groupBox(o, device, margin);
    if (area.empty()) return;
    std::unique_ptr<DeviceSurface> mask;
    if (look.mask && !(mask = drawMask(*look.mask, parentDevice, area))) return;
    auto group = drawGroup(o, device, look, area);
    if (!group) return;
    double alpha = paintedWithAlpha(look.color) ? look.color.alphaMultiplier : 1;
    composite(*group, look.blend, alpha, mask.get());
}

void RenderPass::drawContent(const DisplayObject& o, const Matrix& device) {
    cairo_t* c = cr();
    cairo_save(c);
    cairo_matrix_t m = toCairo(device);
    cairo_set_matrix(c, &m);
    try {
        o.drawContent(c, ctx_);
    } catch (const std::exception& e) {
        reportFailure(o, e.what());
    }
    cairo_restore(c);
}

void RenderPass::drawSubtree(const DisplayObject& o, const Matrix& device) {
    if (ctx_.screen && ctx_.snapshots && &o != top_ && ctx_.snapshots->draw(cr(), o, device, ctx_.sideBySide)) return;
    drawContent(o, device);
    if (auto* box = o.asContainer())
        for (auto& child : box->children()) drawChild(*child, device);
}

std::unique_ptr<DeviceSurface> RenderPass::drawGroup(const DisplayObject& o, const Matrix& device, const Look& look,
                                                     const PixelBox& area) {
    bool pixels = look.filters || !paintedWithAlpha(look.color);
    auto group = std::make_unique<DeviceSurface>(cairo_get_group_target(cr()), area,
                                                 pixels ? DeviceSurface::Kind::Pixels : DeviceSurface::Kind::LikeTarget);
    if (!group->ok()) return nullptr;
    {
        FrameScope scope(frames_, {group->cr(), look.blend == BlendMode::Layer, std::min(1.0, look.color.alphaMultiplier)});
        drawSubtree(o, device);
    }
    if (look.filters) FilterPainter(filterScale_).apply(*look.filters, *group);
    // Colour transforms work on what the filters made, as the object is seen.
    if (pixels && !paintedWithAlpha(look.color)) group->applyColorTransform(look.color);
    return group;
}

std::unique_ptr<DeviceSurface> RenderPass::drawMask(const DisplayObject& mask, const Matrix& parentDevice,
                                                    const PixelBox& area) {
    Matrix device = maskDevice(mask, parentDevice);
    auto coverage = std::make_unique<DeviceSurface>(cairo_get_group_target(cr()), area, DeviceSurface::Kind::Coverage);
    if (!coverage->ok()) return nullptr;
    if (!invertible(device)) return coverage;  // a collapsed mask shows nothing
    // Only the mask's painted shape counts: its own look and visibility do not.
    FrameScope scope(frames_, {coverage->cr(), true, 1});
    drawSubtree(mask, device);
    return coverage;
}

void RenderPass::composite(const DeviceSurface& group, BlendMode blend, double alpha, const DeviceSurface* mask) {
    if (blend != BlendMode::Erase) return group.paintOnto(cr(), operatorFor(blend), alpha, mask);
    // Erase removes pixels of every group up to and including the nearest layer, so it reaches
    // what the layer holds beneath any groups opened on the way.
    for (size_t i = frames_.size(); i-- > 0;) {
        group.paintOnto(frames_[i].cr, CAIRO_OPERATOR_DEST_OUT, alpha, mask);
        if (i == 0) erasedTarget_ = true;
        if (frames_[i].layer) break;
        alpha *= frames_[i].alpha;
    }
}

PixelBox RenderPass::clipBox() const {
    cairo_t* c = cr();
    cairo_save(c);
    cairo_identity_matrix(c);
    double x1, y1, x2, y2;
    cairo_clip_extents(c, &x1, &y1, &x2, &y2);
    cairo_restore(c);
    return PixelBox::around({x1, y1, x2 - x1, y2 - y1});
}

PixelBox RenderPass::groupBox(const DisplayObject& o, const Matrix& device, std::pair<int, int> margin) const {
    Rectangle bounds;
    {
        // Bounds are measured once and kept (a text's layout, a drawing's path).
        auto shared = ctx_.lockShared();
        bounds = o.boundsThrough(device, true);
    }
    if (bounds.width <= 0 && bounds.height <= 0) return {};
    // Two pixels more for antialiased edges; the margin for what filters spread, also from
    // content just outside the clip.
    auto [mx, my] = margin;
    PixelBox area = PixelBox::around(bounds).grown(2 + mx, 2 + my);
    return area.intersection(clipBox().grown(mx, my));
}

Matrix RenderPass::maskDevice(const DisplayObject& mask, const Matrix& parentDevice) const {
    // A mask in the drawn tree sits where the tree places it; a mask outside it is taken to be in
    // the space of the masked object's parent.
    if (mask.root() == top_->root())
        return mask.concatenatedMatrix().then(top_->concatenatedMatrix().inverted()).then(topDevice_);
    return mask.matrix().then(parentDevice);
}

bool RenderPass::hasLayer() const {
    for (auto& f : frames_)
        if (f.layer) return true;
    return false;
}

}  // namespace engine
