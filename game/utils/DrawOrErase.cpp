#include "game/utils/DrawOrErase.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/display/Shape.h"
#include "engine/host/Runtime.h"
#include "engine/motion/Motion.h"
#include "engine/motion/TickTime.h"
#include "engine/render/PixelBox.h"
#include "engine/util/Log.h"
#include "game/app/Platform.h"
#include "game/events/CompleteEvent.h"
#include "game/events/ProcessEvent.h"

namespace game {

using engine::Bitmap;
using engine::Matrix;
using engine::PixelBox;
using engine::Point;
using engine::Raster;
using engine::Rectangle;

namespace {

// Sides beyond this are cut: no layer of the game comes near it.
constexpr int kMaxSide = 4096;

bool opaque(uint32_t premultiplied) { return (premultiplied >> 24) >= DrawOrErase::OPAQUE_ALPHA; }

uint32_t* row(const Raster& r, int y) {
    return reinterpret_cast<uint32_t*>(r.data() + std::ptrdiff_t(y) * r.stride());
}

long countOpaque(const Raster& r) {
    cairo_surface_flush(r.surface());
    long n = 0;
    for (int y = 0; y < r.height(); ++y) {
        const uint32_t* p = row(r, y);
        for (int x = 0; x < r.width(); ++x) n += opaque(p[x]);
    }
    return n;
}

// Keeps the more opaque of each pixel. Strokes are white, so every premultiplied channel is the
// pixel's alpha and a whole-word maximum is the per-channel one.
void lighten(Raster& into, const Raster& piece, int atX, int atY) {
    cairo_surface_flush(piece.surface());
    cairo_surface_flush(into.surface());
    for (int y = 0; y < piece.height(); ++y) {
        const uint32_t* src = row(piece, y);
        uint32_t* dst = row(into, atY + y) + atX;
        for (int x = 0; x < piece.width(); ++x) dst[x] = std::max(dst[x], src[x]);
    }
    into.markDirty({double(atX), double(atY), double(piece.width()), double(piece.height())});
}

std::shared_ptr<Raster> clearRaster(int width, int height) {
    return std::make_shared<Raster>(std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide), true, 0);
}

Matrix toPixels(const Bitmap& bitmap) { return bitmap.matrix().inverted(); }

// One figure painted into the bitmap's raster so that it shows where the same figure drawn in the
// bitmap's parent would.
template <class Draw>
void paint(const Bitmap& bitmap, Draw&& draw) {
    engine::Shape brush;
    draw(brush.graphics());
    bitmap.raster()->draw(brush, toPixels(bitmap));
}

// The same, kept only where it is more opaque than what the raster holds, within `box` (pixels).
template <class Draw>
void paintLighter(const Bitmap& bitmap, const PixelBox& box, Draw&& draw) {
    engine::Shape brush;
    draw(brush.graphics());
    Raster piece(box.width, box.height, true, 0);
    piece.draw(brush, toPixels(bitmap).then(Matrix::translation(-box.x, -box.y)));
    lighten(*bitmap.raster(), piece, box.x, box.y);
}

// The raster pixels a segment of a line of `width` (parent units) can touch.
PixelBox segmentBox(const Bitmap& bitmap, Point from, Point to, double width) {
    Matrix m = toPixels(bitmap);
    Point a = m.apply(from), b = m.apply(to);
    double reach = width * std::sqrt(std::abs(m.a * m.d - m.b * m.c)) / 2 + 2;
    Rectangle r{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::abs(a.x - b.x) + 2 * reach,
                std::abs(a.y - b.y) + 2 * reach};
    const Raster& raster = *bitmap.raster();
    return PixelBox::around(r).intersection({0, 0, raster.width(), raster.height()});
}

}  // namespace

// --- Drawing

void DrawOrErase::Drawing::clear() {
    if (bitmap && painted) bitmap->raster()->fillRect(bitmap->raster()->rect(), 0);
    painted = false;
    pen.reset();
}

void DrawOrErase::Drawing::circle(Point c, double r) {
    painted = true;
    paint(*bitmap, [&](engine::Graphics& g) {
        g.beginFill(STROKE_COLOR);
        g.drawCircle(c.x, c.y, r);
        g.endFill();
    });
}

void DrawOrErase::Drawing::moveTo(Point p, double width) {
    pen = p;
    lineWidth = width;
}

void DrawOrErase::Drawing::lineTo(Point p) {
    if (!pen) return moveTo(p, lineWidth);
    Point from = *pen;
    pen = p;
    PixelBox box = segmentBox(*bitmap, from, p, lineWidth);
    if (box.empty()) return;
    painted = true;
    // The segments make one figure: where they overlap a pixel is as covered as the segment that
    // covers it most, not more, as when the whole line is stroked at once.
    paintLighter(*bitmap, box, [&](engine::Graphics& g) {
        g.lineStyle(lineWidth, STROKE_COLOR);
        g.moveTo(from.x, from.y);
        g.lineTo(p.x, p.y);
    });
}

std::optional<Point> DrawOrErase::Drawing::pointer() const {
    engine::Stage* stage = bitmap ? bitmap->stage() : nullptr;
    if (!stage) return std::nullopt;
    return bitmap->parent()->globalToLocal(stage->pointer());
}

void DrawOrErase::Drawing::release() {
    if (bitmap) bitmap->removeFromParent();
    bitmap.reset();
    painted = false;
    pen.reset();
}

// --- Engine

DrawOrErase::DrawOrErase() = default;

DrawOrErase::~DrawOrErase() { removeAll(); }

void DrawOrErase::regsiter(std::shared_ptr<engine::DisplayObject> target, const std::string& mode) {
    removeAll();
    radius_ = DRAW_RADIUS;
    accuracy_ = 1;
    setMode_ = mode == "erase" ? "erase" : "draw";
    if (!target) return;
    engine::Container* parent = target->parent();
    engine::Stage* stage = target->stage();
    if (!stage && Platform::hasRuntime()) stage = &Platform::runtime().stage();
    auto ownedStage = stage ? std::static_pointer_cast<engine::Stage>(stage->weak_from_this().lock()) : nullptr;
    if (!parent || !ownedStage) {
        engine::Log::write("DrawOrErase: the layer " + target->name() + " has no parent or stage; nothing to rub");
        return;
    }
    drawMc_ = std::move(target);
    stage_ = ownedStage;
    buildReference();
    buildDrawings(*ownedStage);

    auto& shape = myShape_.bitmap;
    if (erasing()) {
        parent->setBlendMode(engine::BlendMode::Layer);
        shape->setBlendMode(engine::BlendMode::Erase);
    } else {
        drawMc_->setVisible(true);
        shape->setBlendMode(engine::BlendMode::Normal);
        drawMc_->setMask(shape);
    }
    parent->addChild(shape);
    if (erasing()) setRadius(ERASE_RADIUS);

    lastCheck_ = engine::getTimer(Platform::motion());
    ownedStage->addEventListener(engine::Event::ENTER_FRAME, this, &DrawOrErase::onTick);
    listening_ = true;
}

void DrawOrErase::buildReference() {
    Rectangle b = drawMc_->getBounds(drawMc_.get());
    matchBmp_ = std::make_unique<Raster>(int(b.width), int(b.height), true, 0);
    matchBmp_->draw(*drawMc_, Matrix::translation(-b.x, -b.y));
    recordNum_ = long(double(countOpaque(*matchBmp_)) * RECORD_SHARE);
}

void DrawOrErase::buildDrawings(engine::Stage& stage) {
    engine::Container& parent = *drawMc_->parent();
    Rectangle stageRect{0, 0, double(stage.stageWidth()), double(stage.stageHeight())};

    // The stroke shape: pixels of one stage unit over what it can change, the layer (drawing shows
    // through it as a mask) or everything in the parent's layer (erasing).
    Rectangle layerBounds = drawMc_->getBounds(&stage);
    Rectangle shown = erasing() ? parent.getBounds(&stage).united(layerBounds) : layerBounds;
    shown = shown.intersection(stageRect.united(layerBounds));
    PixelBox box = PixelBox::around(shown);
    myShape_.bitmap = std::make_shared<Bitmap>(clearRaster(box.width, box.height));
    myShape_.bitmap->setMatrix(
        Matrix::translation(box.x, box.y).then(parent.concatenatedMatrix().inverted()));

    // The tracking layer: the whole stage (and the layer where it reaches beyond), its pixel grid
    // on the layer's rectangle so that a measurement copies whole pixels.
    Rectangle rect = drawMc_->getRect(&stage);
    Rectangle area = stageRect.united(rect);
    double ox = rect.x - std::ceil(rect.x - area.x), oy = rect.y - std::ceil(rect.y - area.y);
    auto width = int(std::ceil(area.right() - ox)), height = int(std::ceil(area.bottom() - oy));
    drawLayer_.bitmap = std::make_shared<Bitmap>(clearRaster(width, height));
    drawLayer_.bitmap->setPosition(ox, oy);
    drawLayer_.bitmap->setVisible(false);
    stage.addChild(drawLayer_.bitmap);
}

void DrawOrErase::setRadius(double radius) {
    if (radius == 0 || std::isnan(radius)) return;
    radius_ = radius;
    if (erasing() && myShape_.bitmap) startLines();
}

void DrawOrErase::startLines() {
    for (Drawing* d : {&myShape_, &drawLayer_}) {
        d->clear();
        if (auto p = d->pointer()) d->moveTo(*p, radius_);
    }
}

void DrawOrErase::setAccuracy(int accuracy) { accuracy_ = std::max(1, accuracy); }
void DrawOrErase::setCompletePercent(double completePercent) { completePercent_ = completePercent; }
void DrawOrErase::setId(int id) { id_ = id; }

void DrawOrErase::onTick(engine::Event&) {
    if (!myShape_.bitmap) return;
    stroke();
    double now = engine::getTimer(Platform::motion());
    // The simulated clock drifts by rounding errors: 114 ticks at 30 fps are 3800 ms.
    if (engine::settleMs(now - lastCheck_) >= CHECK_INTERVAL_MS) {
        lastCheck_ = now;
        measure();
    }
}

void DrawOrErase::stroke() {
    for (Drawing* d : {&myShape_, &drawLayer_}) {
        auto p = d->pointer();
        if (!p) continue;
        if (erasing()) d->lineTo(*p);
        else d->circle(*p, radius_);
    }
}

long DrawOrErase::coveredSamples() {
    const Raster& ref = *matchBmp_;
    // The layer's rectangle in the tracking layer's pixels: on the grid while the layer stays put.
    Rectangle r = drawMc_->getRect(drawLayer_.bitmap.get());
    // Kept from one measurement to the next while the reference keeps its size.
    if (!shotBmp_ || shotBmp_->width() != ref.width() || shotBmp_->height() != ref.height())
        shotBmp_ = std::make_unique<Raster>(ref.width(), ref.height(), true, 0);
    else
        shotBmp_->fillRect(shotBmp_->rect(), 0);
    Raster& shot = *shotBmp_;
    shot.draw(*drawLayer_.bitmap, Matrix::translation(-r.x, -r.y));
    cairo_surface_flush(ref.surface());
    cairo_surface_flush(shot.surface());
    long n = 0;
    for (int y = 0; y < ref.height(); y += accuracy_) {
        const uint32_t *a = row(ref, y), *b = row(shot, y);
        for (int x = 0; x < ref.width(); x += accuracy_) n += opaque(a[x]) && opaque(b[x]);
    }
    return n;
}

void DrawOrErase::measure() {
    if (!listening_ || !drawMc_ || !myShape_.bitmap) return;
    auto target = drawMc_;  // alive through the handlers, whatever they release
    // Each sample stands for an accuracy x accuracy block. A layer with nothing opaque has
    // nothing left to cover.
    double weight = double(accuracy_) * accuracy_;
    double percent = recordNum_ > 0 ? double(coveredSamples()) * weight / double(recordNum_) : 1.0;
    ProcessEvent process(percent, id_);
    target->dispatchEvent(process);
    if (drawMc_ != target || !myShape_.bitmap) return;  // a handler released the engine
    if (percent > completePercent_) complete();
}

void DrawOrErase::complete() {
    auto target = drawMc_;
    recordNum_ = 0;
    if (target->mask() == myShape_.bitmap) target->setMask(nullptr);
    drawLayer_.clear();
    if (drawLayer_.bitmap) drawLayer_.bitmap->removeFromParent();
    myShape_.release();
    stopHandler();
    CompleteEvent done(id_);
    target->dispatchEvent(done);
}

void DrawOrErase::stopHandler() {
    if (!listening_) return;
    listening_ = false;
    if (auto stage = stage_.lock()) stage->removeEventListener(engine::Event::ENTER_FRAME, this, &DrawOrErase::onTick);
}

void DrawOrErase::removeAll() {
    stopHandler();
    recordNum_ = 0;
    if (drawMc_ && myShape_.bitmap && drawMc_->mask() == myShape_.bitmap) drawMc_->setMask(nullptr);
    drawMc_.reset();
    drawLayer_.release();
    myShape_.release();
    matchBmp_.reset();
    shotBmp_.reset();
}

}  // namespace game
