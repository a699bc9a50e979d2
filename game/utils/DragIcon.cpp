/*
 * Drags a decoration as a temporary copy on the stage and, on release over the drop target, builds
 * a fresh one in the container. startDrag (a new decoration) and pressPlaced (one already placed)
 * both go through beginDrag; upHd then calls place() and endDrag(). The copy carries class, scale
 * and turn from one end to the other. Copy, target, container, toolbar and stage are held weakly,
 * so each step checks that they still exist.
 */
#include "game/utils/DragIcon.h"

#include <cmath>

#include "engine/host/Runtime.h"
#include "engine/library/ClassRegistry.h"
#include "engine/library/Library.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "engine/util/NumberText.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/utils/HitTest.h"

namespace game {

using engine::DisplayObject;
using engine::Matrix;
using engine::PointerEvent;

namespace {

std::shared_ptr<engine::Stage> stageOf(const DisplayObject& o) {
    engine::Stage* s = o.stage();
    return s ? std::static_pointer_cast<engine::Stage>(s->weak_from_this().lock()) : nullptr;
}

// Moves an object to the pointer, in its parent's coordinates.
void toPointer(DisplayObject& o) {
    if (auto* parent = o.parent()) o.setPosition(parent->mouseX(), parent->mouseY());
}

}  // namespace

DragIcon& DragIcon::getInstance() { return GameContext::current().single<DragIcon>(); }

DragIcon::DragIcon() : random_(std::random_device{}()) {}

// The stage comes from the toolbar's view; without a toolbar, or with one off the stage, stage()
// falls back to the runtime's.
void DragIcon::init(std::shared_ptr<engine::Container> container, std::shared_ptr<DragToolbar> toolbar) {
    container_ = container;
    toolbar_ = toolbar;
    stage_ = toolbar ? stageOf(toolbar->view()) : nullptr;
}

std::shared_ptr<engine::Stage> DragIcon::stage() const {
    if (auto s = stage_.lock()) return s;
    return Platform::hasRuntime() ? Platform::runtime().stagePtr() : nullptr;
}

std::shared_ptr<DisplayObject> DragIcon::make(const std::string& className) {
    std::shared_ptr<DisplayObject> o;
    // With a library present only the library is asked; the class registry serves when there is
    // none.
    if (auto* library = Platform::library()) o = library->create(className);
    else o = engine::ClassRegistry::make(className);
    if (!o) {
        engine::Log::write("DragIcon: no class " + className + " to make a decoration from");
        return nullptr;
    }
    o->setSymbolName(className);
    return o;
}

// The scale of the drop target's parent, which converts between sizes on the stage and sizes
// inside the hand. It gives 1 when the hand is gone or its scale is zero, since callers divide by
// it.
double DragIcon::handScale() const {
    auto hand = hand_.lock();
    return hand && hand->scaleX() != 0 ? hand->scaleX() : 1;
}

// The target and the hand are kept after the drag, so a decoration picked up again later is tested
// against the same ones.
void DragIcon::startDrag(const DisplayObject& icon, std::shared_ptr<DisplayObject> dropTarget) {
    dropTarget_ = dropTarget;
    DisplayObject* hand = dropTarget ? dropTarget->parent() : nullptr;
    hand_ = hand ? hand->weak_from_this() : std::weak_ptr<DisplayObject>{};
    beginDrag(classNameOf(icon), handScale(), handScale(), 0);
}

// The scales are those of the stage, with the hand's scale already multiplied in.
void DragIcon::beginDrag(const std::string& className, double scaleX, double scaleY, double rotation) {
    // A drag still under way is dropped without placing anything, so there is at most one copy.
    endDrag();
    auto stage = this->stage();
    if (!stage) return;
    auto copy = make(className);
    if (!copy) return;
    className_ = className;
    copy->setScaleX(scaleX);
    copy->setScaleY(scaleY);
    copy->setRotation(rotation);
    // The copy only shows where the drop will be; presses and overs reach what lies beneath.
    copy->setMouseEnabled(false);
    if (auto* box = copy->asContainer()) box->setMouseChildren(false);
    stage->addChild(copy);
    toPointer(*copy);
    // A raw pointer is enough, as the listener sits on the copy itself; a shared one would make
    // the copy keep itself alive.
    DisplayObject* follower = copy.get();
    follow_ = copy->addEventListener(engine::Event::ENTER_FRAME, [follower](engine::Event&) { toPointer(*follower); });
    copy_ = copy;
    if (auto toolbar = toolbar_.lock()) toolbar->hide();
    stage->addEventListener(PointerEvent::MOUSE_UP, this, &DragIcon::upHd);
    waitingOn_ = stage;
    holdDropArt(*copy);
}

// Has the art cache hold the pieces that the drop will draw, at the scale and turn they will have
// then, while the drag goes on. The matrices here must follow place(): if its scales change, these
// have to change with them.
void DragIcon::holdDropArt(const DisplayObject& copy) {
    auto stage = this->stage();
    auto container = container_.lock();
    if (!stage || !container || container->stage() != stage.get()) return;
    engine::ArtCache& cache = stage->artCache();
    double screen = cache.screenScale(), hand = handScale();
    // Only the scale and turn matter (a raster at another sub-pixel phase serves the drop's frame):
    // both are put in the middle of the screen, where the whole of them is on it.
    auto onScreen = [&](const DisplayObject& parent, const Matrix& local) {
        Matrix m = local.then(parent.concatenatedMatrix()).then(Matrix::scaling(screen, screen));
        m.tx = stage->stageWidth() * screen / 2;
        m.ty = stage->stageHeight() * screen / 2;
        return m;
    };
    // As place() sets them: the decoration's scale within the hand, the bar at the hand's.
    double iconX = copy.scaleX() / hand, iconY = copy.scaleY() / hand;
    Matrix icon = onScreen(*container, Matrix::compose(0, 0, iconX, iconY, copy.rotation()));
    auto pieces = engine::Renderer::artAhead(copy, icon, {INFINITY, INFINITY});
    // The bar's matrix needs its parent's, so a toolbar outside the display tree adds no pieces.
    if (auto toolbar = toolbar_.lock(); toolbar && toolbar->view().parent()) {
        Matrix bar = onScreen(*toolbar->view().parent(), Matrix::compose(0, 0, hand, hand, toolbar->view().rotation()));
        auto more = toolbar->artWhenAttached(iconX, bar);
        pieces.insert(pieces.end(), more.begin(), more.end());
    }
    dropArt_ = cache.hold(std::move(pieces));
}

void DragIcon::releaseDropArt() {
    auto stage = this->stage();
    // An id of 0 means nothing is held, which makes a repeated call harmless.
    if (stage && dropArt_) stage->artCache().release(dropArt_);
    dropArt_ = 0;
}

void DragIcon::stopWaiting() {
    // Uses the stage the listener was added to, because stage() may answer with another one by
    // now.
    if (auto s = waitingOn_.lock()) s->removeEventListener(PointerEvent::MOUSE_UP, this, &DragIcon::upHd);
    waitingOn_.reset();
}

// Can be called with no drag running: each part checks for itself whether there is something to
// undo.
void DragIcon::endDrag() {
    stopWaiting();
    releaseDropArt();
    auto copy = copy_.lock();
    copy_.reset();
    if (!copy) return;
    copy->removeEventListener(engine::Event::ENTER_FRAME, follow_);
    copy->removeFromParent();
}

void DragIcon::upHd(PointerEvent&) {
    auto copy = copy_.lock();
    if (!copy) return stopWaiting();
    // Where the finger lifted, even when it moved in the same tick.
    toPointer(*copy);
    auto target = dropTarget_.lock();
    // Off the target, or with the target gone, nothing is placed and the copy just disappears.
    if (target && HitTest::complexHitTestObject(*copy, *target, DROP_ACCURACY)) place(*copy);
    // Comes after place(), which reads the scale and turn from the copy.
    endDrag();
}

void DragIcon::place(const DisplayObject& copy) {
    auto container = container_.lock();
    if (!container) return;
    auto icon = make(className_);
    if (!icon) return;
    // Must precede toPointer, which works in the parent's coordinates and does nothing without a
    // parent.
    container->addChild(icon);
    toPointer(*icon);
    if (auto* box = icon->asContainer()) box->setMouseChildren(false);
    double hand = handScale();
    // Undoes the hand's scale, which the container's place in the display tree brings back. With a
    // hand at 2, a decoration of scale 1.5 is dragged at 3 and placed at 3 / 2 = 1.5 again.
    icon->setScaleX(copy.scaleX() / hand);
    icon->setScaleY(copy.scaleY() / hand);
    icon->setName(randomName());
    icon->setRotation(copy.rotation());
    if (auto toolbar = toolbar_.lock()) {
        DisplayObject& bar = toolbar->view();
        toPointer(bar);
        toolbar->init(icon);
        // The bar takes the hand's scale, while init() has passed it the decoration's own.
        bar.setScale(hand);
    }
    icon->setButtonMode(true);
    icon->addEventListener(PointerEvent::MOUSE_DOWN, this, &DragIcon::pressPlaced);
}

// Lifts a placed decoration by swapping it for a drag copy. Since the original is removed at once,
// letting go off the target leaves it deleted.
void DragIcon::pressPlaced(PointerEvent& e) {
    auto* placed = dynamic_cast<DisplayObject*>(e.currentTarget());
    if (!placed) return;
    // The container may hold the last reference, and the object is still used until its removal is
    // done.
    auto keep = placed->shared_from_this();
    double hand = handScale();
    beginDrag(classNameOf(*placed), placed->scaleX() * hand, placed->scaleY() * hand, placed->rotation());
    // beginDrag hides the bar only once it has a copy; this covers its early returns.
    if (auto toolbar = toolbar_.lock()) toolbar->hide();
    placed->removeEventListener(PointerEvent::MOUSE_DOWN, this, &DragIcon::pressPlaced);
    placed->removeFromParent();
}

std::string DragIcon::randomName() {
    // Draws from 0 up to, but not including, NAME_RANGE; names already in use are not checked.
    std::uniform_real_distribution<double> below(0, NAME_RANGE);
    return NAME_PREFIX + engine::NumberText::format(below(random_));
}

}  // namespace game
