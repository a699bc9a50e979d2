/*
 * Records drawing calls as figures, each a list of path steps with one colour, and replays them
 * through Cairo to measure, hit-test or paint. A segment moves the pen and is appended to the open
 * fill figure and the open stroke figure, whichever exist; curves and whole shapes come down to
 * moves, lines and cubics on that same path. Steps added to a figure drop the cached bounds. A
 * figure with a single step is only a starting point, and measuring, hit-testing and painting skip
 * it.
 */
#include "engine/display/Graphics.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// Length of a cubic's handle, as a share of the radius, that makes it follow a quarter circle
// closely: about 5.52 for a radius of 10.
constexpr double kKappa = 0.5522847498;

// A one-pixel surface for geometry queries (extents, in-fill) that never paint.
cairo_t* scratch() {
    // One context per thread, made once and reused, so that queries on different threads do not
    // share a path.
    static thread_local cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static thread_local cairo_t* cr = cairo_create(s);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    return cr;
}

void setRgba(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          std::clamp(alpha, 0.0, 1.0));
}

void setStroke(cairo_t* cr, double thickness) {
    if (thickness <= 0) {
        // A hairline: one device pixel whatever the scale.
        double ux = 1, uy = 1;
        cairo_device_to_user_distance(cr, &ux, &uy);
        cairo_set_line_width(cr, std::max(std::abs(ux), std::abs(uy)));
    } else {
        cairo_set_line_width(cr, thickness);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

}  // namespace

void Graphics::touch() {
    // Shared by all drawings and atomic, so no two get the same number. A call built on other
    // calls advances it several times; only a difference matters.
    static std::atomic<uint64_t> versions{0};
    version_ = ++versions;
}

void Graphics::clear() {
    touch();
    figures_.clear();
    fill_.reset();
    stroke_.reset();
    lineOn_ = false;
    pen_ = {};
    invalidate();
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    touch();
    endFill();
    figures_.push_back(Figure{true, rgb, alpha, 0, {}});
    // The open figure is remembered by index, since a later push_back may move the figures in
    // memory.
    fill_ = figures_.size() - 1;
    figures_[*fill_].ops.push_back(Op{OpKind::Move, {pen_.x, pen_.y}});
    fillStart_ = pen_;
    // Further strokes need a figure after this fill; in the earlier stroke figure they would be
    // painted beneath it.
    if (lineOn_) startStroke();
}

void Graphics::endFill() {
    touch();
    if (!fill_) return;
    // Fills close back to where they started.
    if (pen_ != fillStart_) lineTo(fillStart_.x, fillStart_.y);
    fill_.reset();
    invalidate();
}

// A new style starts a new stroke figure at the pen and leaves an open fill running, so one filled
// outline can have edges of several styles. The cached bounds stay valid, as the new figure has no
// segment yet.
void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
    touch();
    stroke_.reset();
    lineOn_ = !std::isnan(thickness);
    lineThickness_ = thickness;
    lineRgb_ = rgb;
    lineAlpha_ = alpha;
    if (lineOn_) startStroke();
}

void Graphics::startStroke() {
    figures_.push_back(Figure{false, lineRgb_, lineAlpha_, lineThickness_, {}});
    stroke_ = figures_.size() - 1;
    figures_[*stroke_].ops.push_back(Op{OpKind::Move, {pen_.x, pen_.y}});
}

void Graphics::add(Op op) {
    if (fill_) figures_[*fill_].ops.push_back(op);
    if (lineOn_) {
        if (!stroke_) startStroke();
        figures_[*stroke_].ops.push_back(op);
    }
    invalidate();
}

void Graphics::moveTo(double x, double y) {
    touch();
    pen_ = {x, y};
    // A move inside a fill starts another outline, so endFill returns to this point and not to
    // where the fill began.
    if (fill_) fillStart_ = pen_;
    add(Op{OpKind::Move, {x, y}});
}

void Graphics::lineTo(double x, double y) {
    touch();
    pen_ = {x, y};
    add(Op{OpKind::Line, {x, y}});
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
    touch();
    // The quadratic as the cubic that traces it.
    Point p0 = pen_;
    // Both handles lie two thirds of the way to the control point: from (0, 0) by (30, 60) to (60,
    // 0) they are (20, 40) and (40, 40).
    double c1x = p0.x + 2.0 / 3.0 * (cx - p0.x), c1y = p0.y + 2.0 / 3.0 * (cy - p0.y);
    double c2x = x + 2.0 / 3.0 * (cx - x), c2y = y + 2.0 / 3.0 * (cy - y);
    cubicCurveTo(c1x, c1y, c2x, c2y, x, y);
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    touch();
    pen_ = {x, y};
    add(Op{OpKind::Cubic, {c1x, c1y, c2x, c2y, x, y}});
}

void Graphics::drawShapeOps(const std::vector<Op>& ops) {
    // A closed shape is a figure of its own inside the fill; the pen returns to its start.
    for (auto& op : ops) {
        // Going through the public calls keeps the pen and the fill start in step; as a shape ends
        // exactly where it started, a following endFill adds no line.
        if (op.kind == OpKind::Move) moveTo(op.v[0], op.v[1]);
        else if (op.kind == OpKind::Line) lineTo(op.v[0], op.v[1]);
        else cubicCurveTo(op.v[0], op.v[1], op.v[2], op.v[3], op.v[4], op.v[5]);
    }
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    touch();
    // For x = 5, y = 5, w = h = 10 the centre is (10, 10) and the outline starts at its rightmost
    // point, (15, 10).
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry, kx = rx * kKappa, ky = ry * kKappa;
    drawShapeOps({
        {OpKind::Move, {cx + rx, cy}},
        {OpKind::Cubic, {cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry}},
        {OpKind::Cubic, {cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy}},
        {OpKind::Cubic, {cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry}},
        {OpKind::Cubic, {cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy}},
    });
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawRect(double x, double y, double w, double h) {
    touch();
    drawShapeOps({{OpKind::Move, {x, y}}, {OpKind::Line, {x + w, y}}, {OpKind::Line, {x + w, y + h}},
                  {OpKind::Line, {x, y + h}}, {OpKind::Line, {x, y}}});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    touch();
    if (std::isnan(eh)) eh = ew;
    // Corners are limited to half the side: a corner width of 20 gives a radius of 10 on a width
    // of 100, but 6 on a width of 12.
    double rx = std::min(ew / 2, w / 2), ry = std::min(eh / 2, h / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
    // Here the handles are measured from the corner of the rectangle, hence 1 - kKappa: about 4.48
    // for a radius of 10.
    double kx = rx * (1 - kKappa), ky = ry * (1 - kKappa), r = x + w, b = y + h;
    drawShapeOps({
        {OpKind::Move, {r, b - ry}},
        {OpKind::Cubic, {r, b - ky, r - kx, b, r - rx, b}},
        {OpKind::Line, {x + rx, b}},
        {OpKind::Cubic, {x + kx, b, x, b - ky, x, b - ry}},
        {OpKind::Line, {x, y + ry}},
        {OpKind::Cubic, {x, y + ky, x + kx, y, x + rx, y}},
        {OpKind::Line, {r - rx, y}},
        {OpKind::Cubic, {r - kx, y, r, y + ky, r, y + ry}},
        {OpKind::Line, {r, b - ry}},
    });
}

void Graphics::trace(cairo_t* cr, const Figure& f) {
    cairo_new_path(cr);
    for (auto& op : f.ops) {
        switch (op.kind) {
            case OpKind::Move: cairo_move_to(cr, op.v[0], op.v[1]); break;
            case OpKind::Line: cairo_line_to(cr, op.v[0], op.v[1]); break;
            case OpKind::Cubic: cairo_curve_to(cr, op.v[0], op.v[1], op.v[2], op.v[3], op.v[4], op.v[5]); break;
        }
    }
    if (f.fill) cairo_close_path(cr);
}

Rectangle Graphics::bounds(bool withStroke) const {
    // Slot 0 holds the bounds of the bare paths, slot 1 those with line thickness.
    auto& cached = boundsCache_[withStroke ? 1 : 0];
    if (cached) return *cached;
    cairo_t* cr = scratch();
    Rectangle r;
    for (auto& f : figures_) {
        if (f.ops.size() < 2) continue;
        trace(cr, f);
        double x1, y1, x2, y2;
        if (!f.fill && withStroke) {
            // The scratch matrix is the identity, so a hairline is measured as 1 unit wide
            // whatever scale it is drawn at.
            setStroke(cr, f.thickness);
            cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
        } else {
            cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        }
        Rectangle fr{x1, y1, x2 - x1, y2 - y1};
        // The initial empty box must not join the union, or a drawing from x = 100 to 110 would be
        // measured from 0.
        if (r.width == 0 && r.height == 0) r = fr;
        else {
            double l = std::min(r.x, fr.x), t = std::min(r.y, fr.y);
            r = {l, t, std::max(r.right(), fr.right()) - l, std::max(r.bottom(), fr.bottom()) - t};
        }
    }
    cached = r;
    return r;
}

bool Graphics::hit(Point p) const {
    cairo_t* cr = scratch();
    for (auto it = figures_.rbegin(); it != figures_.rend(); ++it) {
        if (it->ops.size() < 2 || it->alpha <= 0) continue;
        trace(cr, *it);
        if (it->fill) {
            // The same rule as in draw: a circle inside a rectangle of the same fill is a hole,
            // neither painted nor hit.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            if (cairo_in_fill(cr, p.x, p.y)) return true;
        } else {
            setStroke(cr, it->thickness);
            if (cairo_in_stroke(cr, p.x, p.y)) return true;
        }
    }
    return false;
}

void Graphics::draw(cairo_t* cr) const {
    // Keeps the fill rule, colour and line settings made here from leaking into the caller's
    // context.
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (auto& f : figures_) {
        if (f.ops.size() < 2) continue;
        trace(cr, f);
        setRgba(cr, f.rgb, f.alpha);
        if (f.fill) {
            cairo_fill(cr);
        } else {
            setStroke(cr, f.thickness);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace engine
