#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/motion/Clock.h"
#include "engine/motion/DelayedCall.h"

namespace engine {

class Motion;
class Timer;

// The running timers and delayed calls of one runtime, on its clock, fired once per tick in due order: earliest
// due first, equal due times in the order they were started. A timer fires at most once per tick,
// however late, and one started during a tick is not due before the next.
class Timers {
public:
    explicit Timers(const Clock& clock) : clock_(clock) {}
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    void update(double nowMs);

    // Runs `fn` once, `seconds` from now.
    DelayedCall delayedCall(double seconds, std::function<void()> fn);
    // The same with a numeric id, for clearTimeout.
    unsigned setTimeout(std::function<void()> fn, double ms);
    void clearTimeout(unsigned id);

    int runningCount() const { return static_cast<int>(running_.size()); }

private:
    friend class Timer;
    void add(Timer& timer);
    void remove(Timer& timer);
    bool runs(const Timer* timer, uint64_t order) const;
    void fire(Timer& timer, double now);
    void forgetFinishedCalls();

    std::vector<Timer*> running_;
    std::vector<std::shared_ptr<Timer>> calls_;  // delayed calls keep their timer here until done
    std::map<unsigned, DelayedCall> timeouts_;
    uint64_t nextOrder_ = 1;
    unsigned nextTimeout_ = 1;
    const Clock& clock_;
};

// The same on a motion's timers.
DelayedCall delayedCall(Motion& motion, double seconds, std::function<void()> fn);
unsigned setTimeout(Motion& motion, std::function<void()> fn, double ms);
void clearTimeout(Motion& motion, unsigned id);

}  // namespace engine
