/*
 * Implements what display tree nodes share: transforms, bounds, hit tests and event delivery.
 * Positions and bounds are worked out on request by climbing the parent_ pointers, and nothing is
 * cached, so a change to an ancestor shows in the next call. Comparisons between two objects go
 * through the root's space. Events travel the same parent chain, except that listeners for
 * ENTER_FRAME are also registered with a broadcast list.
 */
#include "engine/display/DisplayObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/EnterFrameBroadcast.h"
#include "engine/display/Stage.h"

namespace engine {

DisplayObject::DisplayObject() {
    static std::atomic<uint64_t> serials{0};
    // Incremented before use, so the first serial is 1 and 0 is not handed out at the start.
    serial_ = ++serials;
}

DisplayObject::~DisplayObject() {
    // The broadcast is joined with a plain pointer, so the object has to leave before it is gone.
    EnterFrameBroadcast::leave(this);
    if (mask_) mask_->maskOf_ = nullptr;
}

// fmod keeps the sign, so one correction is enough: 270 becomes -90, and -450 becomes -90 straight
// away. Both 180 and -180 stay as they are.
void DisplayObject::setRotation(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    else if (r < -180) r += 360;
    rotation_ = r;
}

void DisplayObject::setMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = std::hypot(m.a, m.b);
    // The determinant carries the sign of a mirror, which always ends up in scaleY. For a = -1, d
    // = 1 and b = c = 0, scaleX is 1, scaleY is -1 and the rotation is 180. Skew cannot be held in
    // these fields and is lost.
    double det = m.a * m.d - m.b * m.c;
    scaleY_ = scaleX_ == 0 ? std::hypot(m.c, m.d) : det / scaleX_;
    rotation_ = scaleX_ == 0 ? 0 : std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
}

double DisplayObject::width() const { return boundsThrough(matrix(), true).width; }
double DisplayObject::height() const { return boundsThrough(matrix(), true).height; }

void DisplayObject::setWidth(double w) {
    // Measured at scaleX 1, so the present scale does not matter and a width can be set even from
    // scale 0. For unrotated content 50 wide, setWidth(100) gives scaleX 2. Empty content has no
    // base to divide by and keeps its scale.
    double base = boundsThrough(Matrix::compose(0, 0, 1, scaleY_, rotation_), true).width;
    if (base > 0) scaleX_ = w / base;
}

void DisplayObject::setHeight(double h) {
    double base = boundsThrough(Matrix::compose(0, 0, scaleX_, 1, rotation_), true).height;
    if (base > 0) scaleY_ = h / base;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    // The old mask is released first, so setting the same mask again ends with its back pointer in
    // place.
    if (mask_) mask_->maskOf_ = nullptr;
    mask_ = std::move(m);
    if (mask_) mask_->maskOf_ = this;
}

Stage* DisplayObject::stage() const {
    // The cast is needed because asStage is not const; it gives null when the topmost ancestor is
    // not a stage.
    return const_cast<DisplayObject*>(root())->asStage();
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(*this);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // The nearest parent is applied first and the root's own matrix last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->matrix());
    return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform c = colorTransform_;
    // alpha_ is a separate field and is folded into the multiplier at every level, here and for
    // each parent.
    c.alphaMultiplier *= alpha_;
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        ColorTransform pc = p->colorTransform_;
        pc.alphaMultiplier *= p->alpha_;
        c = c.then(pc);
    }
    return c;
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }
Point DisplayObject::globalToLocal(Point global) const { return concatenatedMatrix().inverted().apply(global); }
// Off any stage there is no pointer: the stage origin stands for it.
double DisplayObject::mouseX() const { return globalToLocal(stage() ? stage()->pointer() : Point{}).x; }
double DisplayObject::mouseY() const { return globalToLocal(stage() ? stage()->pointer() : Point{}).y; }

Rectangle DisplayObject::boundsThrough(const Matrix& toTarget, bool withStroke) const {
    Rectangle own = contentBounds(withStroke);
    return own.isEmpty() && own.width == 0 && own.height == 0 ? Rectangle{} : toTarget.apply(own);
}

namespace {

// Goes up to the root and back down into the target, which is only meaningful when both objects
// share a root.
Matrix spaceChange(const DisplayObject& from, const DisplayObject* target) {
    Matrix toRoot = from.concatenatedMatrix();
    if (!target) return toRoot;
    return toRoot.then(target->concatenatedMatrix().inverted());
}

// An object with nothing to show reports a zero rectangle at its own origin, as Flash does.
Rectangle boundsOf(const DisplayObject& o, const DisplayObject* target, bool strokes) {
    Matrix m = spaceChange(o, target);
    Rectangle r = o.boundsThrough(m, strokes);
    if (r.width == 0 && r.height == 0) {
        Point p = m.apply(Point{0, 0});
        return {p.x, p.y, 0, 0};
    }
    return r;
}

}  // namespace

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const { return boundsOf(*this, targetSpace, true); }
Rectangle DisplayObject::getRect(const DisplayObject* targetSpace) const { return boundsOf(*this, targetSpace, false); }

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    // The bounds are an upright box in root space, so the corners around a rotated shape count as
    // hits too.
    if (!shapeFlag) return getBounds(nullptr).contains(x, y);
    return Stage::paintsPoint(*this, Point{x, y});
}

// Compares boxes, not painted shapes.
bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

void DisplayObject::listenersChanged(const std::string& type, bool present) {
    if (type != Event::ENTER_FRAME) return;
    if (present) EnterFrameBroadcast::join(this);
    else EnterFrameBroadcast::leave(this);
}

bool DisplayObject::dispatchEvent(Event& event) {
    // The chain is fixed now and kept alive for the whole dispatch, so a handler may remove objects.
    std::vector<DisplayObject*> chain;
    std::vector<std::shared_ptr<DisplayObject>> keep;
    for (DisplayObject* p = parent_; p; p = p->parent_) chain.push_back(p);
    keep.reserve(chain.size() + 1);
    // lock() gives null for an object not owned by a shared pointer, such as one still in its
    // constructor; it is then dispatched to without being held.
    if (auto self = weak_from_this().lock()) keep.push_back(std::move(self));
    for (auto* p : chain)
        if (auto s = p->weak_from_this().lock()) keep.push_back(std::move(s));

    setTarget(event, this);
    setPhase(event, EventPhase::Capturing);
    // The chain runs from the nearest parent up, so capture walks it backwards. For T inside B
    // inside A the order is A, B, T, then B, A if the event bubbles. Ancestors see the capture
    // phase even of an event that does not bubble.
    for (auto it = chain.rbegin(); it != chain.rend() && !event.propagationStopped(); ++it)
        (*it)->invokeListeners(event, true);
    if (!event.propagationStopped()) {
        setPhase(event, EventPhase::AtTarget);
        invokeListeners(event, false);
    }
    if (event.bubbles()) {
        setPhase(event, EventPhase::Bubbling);
        for (auto* p : chain) {
            if (event.propagationStopped()) break;
            p->invokeListeners(event, false);
        }
    }
    setPhase(event, EventPhase::None);
    setCurrentTarget(event, nullptr);
    // False means that a listener prevented the default action.
    return !event.isDefaultPrevented();
}

}  // namespace engine
