/*
 * Runs the life of one timer, which is listed with its Timers while it runs and is called back
 * through fire when due. The owner pointer doubles as the running flag: adding to the list sets
 * it, removal clears it. Due times are settled so that a rounding error in the clock does not push
 * a beat into the next tick.
 */
#include "engine/motion/Timer.h"

#include <cmath>
#include <stdexcept>

#include "engine/motion/Clock.h"
#include "engine/motion/Motion.h"
#include "engine/motion/TickTime.h"
#include "engine/motion/Timers.h"

namespace engine {

namespace {
double checkedDelay(double ms) {
    // NaN would pass the test for negative values, hence isfinite; 0 is allowed.
    if (!std::isfinite(ms) || ms < 0)
        throw std::range_error("The Timer class does not accept delay values that are negative or not finite.");
    return ms;
}
}  // namespace

Timer::Timer(Timers& timers, double delayMs, int repeatCount)
    : delay_(checkedDelay(delayMs)), repeatCount_(repeatCount), timers_(timers) {}

Timer::Timer(Motion& motion, double delayMs, int repeatCount) : Timer(motion.timers(), delayMs, repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::setDelay(double ms) {
    delay_ = checkedDelay(ms);
    if (running()) due_ = settleMs(owner_->clock_.now() + delay_);
}

void Timer::setRepeatCount(int count) {
    repeatCount_ = count;
    // This stop sends no "timerComplete".
    if (running() && isLast()) stop();
}

void Timer::start() {
    if (running()) return;
    startedMs_ = settleMs(timers_.clock_.now());
    due_ = settleMs(startedMs_ + delay_);
    timers_.add(*this);
}

void Timer::stop() {
    if (owner_) owner_->remove(*this);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::fire(double nowMs) {
    ++currentCount_;
    const bool last = isLast();
    if (last) {
        // Stopped before the event goes out, so that a handler sees the timer at rest and can
        // start it again.
        stop();
    } else {
        // Counts from the time it was due, not from now, so lateness does not add up. With a delay
        // of 100 and due at 100, firing at 116 sets 200; firing at 250 finds 200 already past and
        // sets 350.
        due_ = settleMs(due_ + delay_);
        if (due_ <= nowMs) due_ = settleMs(nowMs + delay_);  // beats missed while late are dropped
    }
    // Tells after the dispatch whether this object still exists; it must be asked before any
    // member is read again.
    std::weak_ptr<char> alive = life_;
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    // A handler may have destroyed, restarted or reset the timer; then the run did not end here.
    if (!last || alive.expired() || running() || !isLast()) return;
    TimerEvent done(TimerEvent::TIMER_COMPLETE);
    dispatchEvent(done);
}

}  // namespace engine
