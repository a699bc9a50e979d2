#pragma once

#include <memory>

#include "engine/motion/Clock.h"

namespace engine {

class Timers;
class Tweens;

// The clock, timers and tweens of one runtime. Timers and tweens run on this clock; the calls
// that name no runtime (Tween::to, delayedCall, setTimeout, Timer::start, getTimer) run on the
// current motion, the one made last and still alive, as a runtime's own is while it lives.
class Motion {
public:
    Motion();
    ~Motion();
    Motion(const Motion&) = delete;
    Motion& operator=(const Motion&) = delete;

    static Motion* current();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Timers& timers() { return *timers_; }
    Tweens& tweens() { return *tweens_; }

private:
    Clock clock_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Tweens> tweens_;
    Motion* previous_;
};

}  // namespace engine
