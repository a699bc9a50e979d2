/*
 * Starts, moves and drops the tweens that run on one clock. A to-tween reads its start values and
 * takes over its properties on the first update after its delay; a from-tween does both as soon as
 * it is made. Killing only marks a tween as inactive, and update erases the marked ones after its
 * pass, so the list can hold ended tweens in between and queries have to test active().
 */
#include "engine/motion/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/motion/Clock.h"
#include "engine/motion/TickTime.h"
#include "engine/util/Guarded.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Negative, infinite and NaN times count as 0; 0.5 gives 500.
double milliseconds(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds * 1000 : 0; }
}  // namespace

TweenPtr Tweens::to(const DisplayObjectPtr& target, double seconds, TweenVars vars) {
    return make(target, seconds, std::move(vars), false);
}

TweenPtr Tweens::from(const DisplayObjectPtr& target, double seconds, TweenVars vars) {
    return make(target, seconds, std::move(vars), true);
}

TweenPtr Tweens::make(const DisplayObjectPtr& target, double seconds, TweenVars vars, bool from) {
    // The caller still gets a tween, not a null pointer, but an inactive one that is never listed.
    if (!target) Log::write("Cannot tween a null object.");
    const double now = settleMs(clock_.now());
    // The delay has to be read before vars is moved into the tween.
    const double startMs = settleMs(now + milliseconds(vars.delay));
    auto tween = std::make_shared<Tween>(target, startMs, milliseconds(seconds), std::move(vars), from);
    if (tween->active()) start(tween);
    return tween;
}

void Tweens::start(const TweenPtr& tween) {
    tweens_.push_back(tween);
    // The start values show at once, even during a delay, so the object is not seen at its end
    // position first.
    if (tween->isFrom()) {
        auto object = tween->target();
        begin(*tween, *object);
        tween->showStart(*object);
    }
    const double now = settleMs(clock_.now());
    // With neither duration nor delay the tween ends right here, so its onComplete runs before the
    // caller has received the tween.
    if (tween->durationMs() == 0 && tween->startMs_ <= now) guardedAdvance(*tween, now);
}

// Reads the start values and takes the tween's properties away from older tweens of the object.
void Tweens::begin(Tween& tween, DisplayObject& object) {
    tween.begin(object);
    for (auto& other : tweens_) {
        // A tween still waiting out its delay keeps its properties; when it begins, it is the one
        // that takes them from the others.
        if (other.get() == &tween || !other->active() || !other->begun_) continue;
        if (other->target().get() == &object && other->yieldTo(tween)) other->kill();
    }
}

void Tweens::advance(Tween& tween, double nowMs) {
    // This shared pointer also keeps the object alive while onComplete runs.
    auto object = tween.target();
    if (!object) {
        tween.kill();  // the object died: dropped silently
        return;
    }
    if (nowMs < tween.startMs_) return;
    if (!tween.begun_) begin(tween, *object);
    if (!tween.render(*object, nowMs)) return;
    // Taken out first because kill clears the callback. The tween is already inactive when the
    // callback runs, so a new tween made there does not compete with it.
    auto done = std::move(tween.onComplete_);
    tween.kill();
    if (done) done();
}

// A failing onComplete is logged and the other tweens still move.
void Tweens::guardedAdvance(Tween& tween, double nowMs) {
    guarded("Uncaught error in tween", [&] { advance(tween, nowMs); });
}

void Tweens::update(double nowMs) {
    const double now = settleMs(nowMs);
    // The copy keeps the loop valid when the list grows, and its tweens alive. One added by a
    // callback is not in it and first moves in the next update, unless it ended at once.
    const auto running = tweens_;  // callbacks may add or kill tweens
    // Asked anew for each tween, since an earlier callback may have killed it.
    for (const auto& t : running)
        if (t->active()) guardedAdvance(*t, now);
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->active(); });
}

void Tweens::killTweensOf(const DisplayObject* target) {
    // A dead object also locks to null, so a null target would match the tweens of dead objects.
    if (!target) return;
    for (auto& t : tweens_)
        if (t->active() && t->target().get() == target) t->kill();
}

bool Tweens::isTweening(const DisplayObject* target) const {
    return target && std::ranges::any_of(tweens_, [target](const TweenPtr& t) {
        return t->active() && t->target().get() == target;
    });
}

void Tweens::killAll() {
    for (auto& t : tweens_) t->kill();
}

int Tweens::activeCount() const {
    // Tweens waiting out their delay count too; ended ones not yet erased do not.
    return static_cast<int>(std::ranges::count_if(tweens_, [](const TweenPtr& t) { return t->active(); }));
}

}  // namespace engine
