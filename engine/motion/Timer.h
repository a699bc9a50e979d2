#pragma once

#include <cstdint>
#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/motion/TimerEvent.h"

namespace engine {

class Motion;
class Timers;

// Fires "timer" every `delay` ms of the runtime clock, `repeatCount` times (0: until stopped), then
// "timerComplete". It runs on the Timers it was made for (a runtime's), at most once per tick. A
// timer may be destroyed by its own handler; destroying it stops it; it must not outlive its Timers.
class Timer : public EventDispatcher {
public:
    // Throws std::range_error for a negative or non-finite delay.
    Timer(Timers& timers, double delayMs, int repeatCount = 0);
    // On the motion's timers.
    Timer(Motion& motion, double delayMs, int repeatCount = 0);
    ~Timer() override;

    double delay() const { return delay_; }
    // A running timer starts its countdown again with the new delay.
    void setDelay(double ms);
    int repeatCount() const { return repeatCount_; }
    // A running timer that has already fired that many times stops.
    void setRepeatCount(int count);
    // Times fired since the start or the last reset.
    int currentCount() const { return currentCount_; }
    bool running() const { return owner_ != nullptr; }

    // Starts counting from now; nothing when already running.
    void start();
    // Stops without changing currentCount; start() goes on from there.
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();

private:
    friend class Timers;
    // Called by Timers when due.
    void fire(double nowMs);
    bool isLast() const { return repeatCount_ > 0 && currentCount_ >= repeatCount_; }

    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    Timers& timers_;
    Timers* owner_ = nullptr;  // while running
    double due_ = 0;
    double startedMs_ = 0;  // a timer is never due in the tick it started in, even with delay 0
    uint64_t order_ = 0;  // start order, for timers due at the same time
    std::shared_ptr<char> life_ = std::make_shared<char>();  // expires when the timer is destroyed
};

}  // namespace engine
