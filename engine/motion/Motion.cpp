/*
 * Creates and destroys the timers and tweens here, where both types are complete, as their
 * unique_ptr members require; both are bound to the motion's clock, which is declared first and so
 * outlives them.
 */
#include "engine/motion/Motion.h"

#include "engine/motion/Timers.h"
#include "engine/motion/Tweens.h"

namespace engine {

Motion::Motion() : timers_(std::make_unique<Timers>(clock_)), tweens_(std::make_unique<Tweens>(clock_)) {}

Motion::~Motion() = default;

}  // namespace engine
