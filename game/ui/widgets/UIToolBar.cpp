#include "game/ui/widgets/UIToolBar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"

namespace game {

using engine::PointerEvent;

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
// Rotation 0 has the handle up-left of the origin, where it is drawn.
constexpr double kHandleTurn = 45;

// A button of the bar takes the pointer as a whole and shows the hand cursor.
std::shared_ptr<engine::DisplayObject> button(engine::Container& con, const char* name) {
    auto b = con.getChildByName(name);
    if (!b) return nullptr;
    b->setButtonMode(true);
    if (auto* box = b->asContainer()) box->setMouseChildren(false);
    return b;
}

}  // namespace

void UIToolBar::initialize() {
    hide();
    auto ring = con();
    if (!ring) return;
    if (auto handle = button(*ring, "ctrlBtn")) {
        baseRadius_ = std::hypot(ring->x() + handle->x(), ring->y() + handle->y());
        handle->addEventListener(PointerEvent::MOUSE_DOWN, this, &UIToolBar::ctrlDown);
    }
    if (auto close = button(*ring, "closeBtn")) close->addEventListener(PointerEvent::MOUSE_DOWN, this, &UIToolBar::closeDown);
    // The ring only frames the decoration: presses inside and on it reach the decoration.
    if (auto frame = ring->requireChild("ring")) frame->setMouseEnabled(false);
    addEventListener(engine::Event::REMOVED_FROM_STAGE, this, &UIToolBar::onRemoved);
}

void UIToolBar::init(std::shared_ptr<engine::DisplayObject> icon) {
    setVisible(true);
    icon_ = icon;
    // The ring keeps the turn the handle left it with; only its size follows the decoration.
    if (auto ring = con(); ring && icon) ring->setScale(icon->scaleX());
}

void UIToolBar::hide() { setVisible(false); }

std::vector<engine::ArtCache::Ahead> UIToolBar::artWhenAttached(double iconScale, const engine::Matrix& bar) const {
    auto ring = con();
    if (!ring) return {};
    // As init() leaves it: the ring at the decoration's scale, its turn kept.
    auto atScale = engine::Matrix::compose(ring->x(), ring->y(), iconScale, iconScale, ring->rotation());
    return engine::Renderer::artAhead(*ring, atScale.then(bar), {INFINITY, INFINITY});
}

void UIToolBar::ctrlDown(PointerEvent&) {
    stopFollowing();
    auto* stage = this->stage();
    if (!stage) return;
    stage->addEventListener(PointerEvent::MOUSE_MOVE, this, &UIToolBar::ctrlMove);
    stage->addEventListener(PointerEvent::MOUSE_UP, this, &UIToolBar::ctrlUp);
    following_ = std::static_pointer_cast<engine::Stage>(stage->shared_from_this());
}

void UIToolBar::ctrlMove(PointerEvent&) { handleAt(mouseX(), mouseY()); }

void UIToolBar::ctrlUp(PointerEvent&) { stopFollowing(); }

void UIToolBar::stopFollowing() {
    auto stage = following_.lock();
    following_.reset();
    if (!stage) return;
    stage->removeEventListener(PointerEvent::MOUSE_MOVE, this, &UIToolBar::ctrlMove);
    stage->removeEventListener(PointerEvent::MOUSE_UP, this, &UIToolBar::ctrlUp);
}

void UIToolBar::onRemoved(engine::Event& e) {
    if (e.target() == this) stopFollowing();
}

void UIToolBar::handleAt(double x, double y) {
    auto ring = con();
    double d = std::hypot(x, y);
    // On the origin itself the angle is undefined: scale and turn stay as they are.
    if (!ring || d == 0 || baseRadius_ == 0) return;
    ring->setScale(std::clamp(d / baseRadius_, MIN_SCALE, MAX_SCALE));
    double r = -std::asin(std::clamp(y / d, -1.0, 1.0)) * kDegrees - kHandleTurn;
    ring->setRotation(x > 0 ? 90 - r : r);
    if (auto icon = decoration()) {
        icon->setRotation(ring->rotation());
        icon->setScaleX(ring->scaleX());
        icon->setScaleY(ring->scaleY());
    }
}

void UIToolBar::closeDown(PointerEvent&) {
    hide();
    if (auto icon = decoration()) icon->removeFromParent();
    icon_.reset();
}

}  // namespace game
