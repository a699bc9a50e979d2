#pragma once

#include <memory>
#include <vector>

#include "engine/motion/Clock.h"
#include "engine/motion/Tween.h"

namespace engine {

// The running tweens of one runtime, advanced once per tick on its clock. A tween of
// d seconds that starts at time t ends on the first tick at or after t + d (at 30 fps, a 1 s tween
// ends on the 30th tick after it was made). Tweens made while the tweens advance (in an
// onComplete) move from the next tick on.
class Tweens {
public:
    explicit Tweens(const Clock& clock) : clock_(clock) {}

    void update(double nowMs);

    // A zero-length tween without delay is applied, and its onComplete run, at once.
    TweenPtr to(const DisplayObjectPtr& target, double seconds, TweenVars vars);
    // Sets the given values at once and tweens back to the object's current ones.
    TweenPtr from(const DisplayObjectPtr& target, double seconds, TweenVars vars);

    void killTweensOf(const DisplayObject* target);
    bool isTweening(const DisplayObject* target) const;
    void killAll();
    int activeCount() const;

private:
    TweenPtr make(const DisplayObjectPtr& target, double seconds, TweenVars vars, bool from);
    void start(const TweenPtr& tween);
    void begin(Tween& tween, DisplayObject& object);
    void advance(Tween& tween, double nowMs);
    void guardedAdvance(Tween& tween, double nowMs);

    std::vector<TweenPtr> tweens_;
    const Clock& clock_;
};

}  // namespace engine
