#include "engine/display/Stage.h"

#include "engine/display/Clip.h"
#include "engine/display/EnterFrameBroadcast.h"
#include "engine/events/PointerEvent.h"
#include "engine/render/ArtCache.h"

namespace engine {

double PointerEvent::localX() const {
    auto* o = dynamic_cast<DisplayObject*>(currentTarget());
    return o ? o->globalToLocal({stageX, stageY}).x : stageX;
}

double PointerEvent::localY() const {
    auto* o = dynamic_cast<DisplayObject*>(currentTarget());
    return o ? o->globalToLocal({stageX, stageY}).y : stageY;
}

Stage::Stage(int width, int height) : width_(width), height_(height), artCache_(std::make_unique<ArtCache>()) {
    render_.cache = artCache_.get();
}
Stage::~Stage() = default;

Stage::Hit Stage::hit(DisplayObject& o, Point p) {
    if (!o.visible() || o.isMask()) return {};
    if (o.mask() && !paintsPoint(*o.mask(), p)) return {};
    Container* c = o.asContainer();
    if (c) {
        auto kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            Hit h = hit(**it, p);
            if (!h.painted) continue;
            DisplayObject* target = c->mouseChildren() ? h.target : nullptr;
            if (!target && c->mouseEnabled()) target = c;
            // Painted but nobody takes the pointer here: it passes to what lies beneath.
            if (target) return {true, target};
        }
    }
    // A container that takes no pointer input lets it through its own drawing, as through its
    // children; the pixels of a leaf (a shape, or a text field that takes no input) count for
    // its container.
    if (c && !c->mouseEnabled()) return {};
    Point local = o.globalToLocal(p);
    if (!o.hitContent(local)) return {};
    return {true, o.isInteractive() && o.mouseEnabled() ? &o : nullptr};
}

bool Stage::paintsPoint(const DisplayObject& o, Point p) {
    if (!o.visible()) return false;
    if (o.mask() && !paintsPoint(*o.mask(), p)) return false;
    if (o.hitContent(o.globalToLocal(p))) return true;
    if (auto* c = o.asContainer())
        for (auto& k : c->children())
            if (!k->isMask() && paintsPoint(*k, p)) return true;
    return false;
}

DisplayObject* Stage::targetAt(Point p) {
    Hit h = hit(*this, p);
    return h.target ? h.target : this;
}

bool Stage::handCursor() const {
    for (auto* o = pointerTarget(); o; o = o->parent())
        if (o->buttonMode()) return true;
    return false;
}

void Stage::updateOver(Point p) {
    DisplayObject* now = targetAt(p);
    auto before = over_.lock();
    if (before.get() == now) return;
    auto keepNow = now->shared_from_this();
    over_ = keepNow;
    if (before) {
        PointerEvent out(PointerEvent::MOUSE_OUT, p.x, p.y, now);
        before->dispatchEvent(out);
    }
    PointerEvent over(PointerEvent::MOUSE_OVER, p.x, p.y, before.get());
    now->dispatchEvent(over);
}

void Stage::pointerDown(double x, double y) {
    pointer_ = {x, y};
    updateOver(pointer_);
    auto target = targetAt(pointer_)->shared_from_this();
    pressed_ = target;
    PointerEvent e(PointerEvent::MOUSE_DOWN, x, y);
    target->dispatchEvent(e);
}

void Stage::pointerMove(double x, double y) {
    pointer_ = {x, y};
    updateOver(pointer_);
    auto target = targetAt(pointer_)->shared_from_this();
    PointerEvent e(PointerEvent::MOUSE_MOVE, x, y);
    target->dispatchEvent(e);
}

void Stage::pointerUp(double x, double y) {
    pointer_ = {x, y};
    updateOver(pointer_);
    auto target = targetAt(pointer_)->shared_from_this();
    PointerEvent up(PointerEvent::MOUSE_UP, x, y);
    target->dispatchEvent(up);
    auto pressed = pressed_.lock();
    pressed_.reset();
    if (pressed && pressed == target) {
        PointerEvent click(PointerEvent::CLICK, x, y);
        target->dispatchEvent(click);
    }
}

bool Stage::key(Key k, int code) {
    KeyEvent down(KeyEvent::KEY_DOWN, k, code);
    bool allowed = dispatchEvent(down);
    KeyEvent up(KeyEvent::KEY_UP, k, code);
    return dispatchEvent(up) && allowed;
}

void Stage::application(const char* type) {
    Event e(type);
    dispatchEvent(e);
}

void Stage::collectClips(DisplayObject& o, std::vector<std::shared_ptr<Clip>>& out) {
    if (Clip* clip = o.asClip()) out.push_back(std::static_pointer_cast<Clip>(clip->shared_from_this()));
    if (auto* c = o.asContainer())
        for (auto& k : c->children()) collectClips(*k, out);
}

void Stage::advanceTimelines() {
    // Clips created while others advance show their frame 1 and move on from the next tick.
    clips_.clear();  // a phase that threw may have left some
    collectClips(*this, clips_);
    for (auto& c : clips_)
        if (c->stage() == this) c->advancePlayhead();
    clips_.clear();
}

void Stage::broadcastEnterFrame() { EnterFrameBroadcast::broadcast(); }

void Stage::runFrameScripts() {
    // Tree order: a parent before its children. Clips that scripts add run their frame 1 script in
    // the same phase, so they move on with everyone else next tick.
    for (int pass = 0; pass < 16; ++pass) {
        clips_.clear();
        collectClips(*this, clips_);
        bool ran = false;
        for (auto& c : clips_) {
            if (c->stage() != this || !c->hasPendingScript()) continue;
            c->runPendingScript();
            ran = true;
        }
        clips_.clear();
        if (!ran) return;
    }
}

}  // namespace engine
