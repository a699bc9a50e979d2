#pragma once

#include <memory>

#include "engine/motion/Clock.h"

namespace engine {

class Timers;
class Tweens;

// The clock, timers and tweens of one runtime. Timers and tweens run on this clock; whoever makes
// one names the motion it runs on (Tween::to(motion, ...), Timer(motion, ...), delayedCall(motion, ...)).
class Motion {
public:
    Motion();
    ~Motion();
    Motion(const Motion&) = delete;
    Motion& operator=(const Motion&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Timers& timers() { return *timers_; }
    Tweens& tweens() { return *tweens_; }

private:
    Clock clock_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Tweens> tweens_;
};

// Milliseconds of the motion's clock since its runtime started.
inline double getTimer(const Motion& motion) { return motion.clock().now(); }

}  // namespace engine
