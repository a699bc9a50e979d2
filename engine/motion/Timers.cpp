#include "engine/motion/Timers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/motion/Motion.h"
#include "engine/motion/TickTime.h"
#include "engine/motion/Timer.h"
#include "engine/util/Guarded.h"

namespace engine {

Timers::~Timers() {
    // Timers that outlive the runtime just stop.
    for (Timer* t : running_) t->owner_ = nullptr;
}

void Timers::add(Timer& timer) {
    timer.owner_ = this;
    timer.order_ = nextOrder_++;
    running_.push_back(&timer);
}

void Timers::remove(Timer& timer) {
    std::erase(running_, &timer);
    timer.owner_ = nullptr;
}

// The pointer is compared before it is read, so a timer destroyed by an earlier handler is never
// touched; the order tells a timer restarted during this tick from the one that was due.
bool Timers::runs(const Timer* timer, uint64_t order) const {
    return std::ranges::find(running_, timer) != running_.end() && timer->order_ == order;
}

void Timers::update(double nowMs) {
    const double now = settleMs(nowMs);
    struct Due { double due; uint64_t order; Timer* timer; };
    std::vector<Due> due;
    for (Timer* t : running_)  // timers started later in this update are not in the list
        if (t->due_ <= now && t->startedMs_ < now) due.push_back({t->due_, t->order_, t});
    std::ranges::sort(due, [](const Due& a, const Due& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Due& d : due)
        if (runs(d.timer, d.order)) fire(*d.timer, now);
    forgetFinishedCalls();
}

// One failing handler is logged and the other timers still fire.
void Timers::fire(Timer& timer, double now) {
    guarded("Uncaught error in timer", [&] { timer.fire(now); });
}

void Timers::forgetFinishedCalls() {
    std::erase_if(calls_, [](const std::shared_ptr<Timer>& t) { return !t->running(); });
    std::erase_if(timeouts_, [](const auto& entry) { return !entry.second.pending(); });
}

DelayedCall Timers::delayedCall(double seconds, std::function<void()> fn) {
    const double ms = std::isfinite(seconds) && seconds > 0 ? seconds * 1000 : 0;
    auto timer = std::make_shared<Timer>(*this, ms, 1);
    timer->addEventListener(TimerEvent::TIMER, [fn = std::move(fn)](Event&) {
        if (fn) fn();
    });
    timer->start();
    calls_.push_back(timer);
    return DelayedCall(timer);
}

unsigned Timers::setTimeout(std::function<void()> fn, double ms) {
    const unsigned id = nextTimeout_++;
    timeouts_[id] = delayedCall(ms / 1000, std::move(fn));
    return id;
}

void Timers::clearTimeout(unsigned id) {
    auto it = timeouts_.find(id);
    if (it == timeouts_.end()) return;
    it->second.cancel();
    timeouts_.erase(it);
}

DelayedCall delayedCall(Motion& motion, double seconds, std::function<void()> fn) {
    return motion.timers().delayedCall(seconds, std::move(fn));
}

unsigned setTimeout(Motion& motion, std::function<void()> fn, double ms) {
    return motion.timers().setTimeout(std::move(fn), ms);
}

void clearTimeout(Motion& motion, unsigned id) { motion.timers().clearTimeout(id); }

}  // namespace engine
