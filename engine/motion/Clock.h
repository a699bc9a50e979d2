#pragma once

namespace engine {

// The runtime's millisecond clock. The host moves it: by exactly 1000 / frameRate per tick when
// simulated, by the wall clock in a window.
class Clock {
public:
    double now() const { return now_; }
    void advance(double ms) { now_ += ms; }
    void set(double ms) { now_ = ms; }

private:
    double now_ = 0;
};

}  // namespace engine
