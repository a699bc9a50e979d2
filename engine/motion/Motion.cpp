#include "engine/motion/Motion.h"

#include "engine/motion/Timers.h"
#include "engine/motion/Tweens.h"

namespace engine {

namespace {
Motion* gCurrent = nullptr;
}  // namespace

Motion::Motion()
    : timers_(std::make_unique<Timers>(clock_)), tweens_(std::make_unique<Tweens>(clock_)), previous_(gCurrent) {
    gCurrent = this;
}

Motion::~Motion() {
    if (gCurrent == this) gCurrent = previous_;
}

Motion* Motion::current() { return gCurrent; }

double getTimer() { return gCurrent ? gCurrent->clock().now() : 0; }

}  // namespace engine
