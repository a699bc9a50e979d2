#pragma once

#include "engine/host/Runtime.h"

namespace engine {

// A runtime on a simulated clock with injected input, for tests: each step moves the clock by
// exactly one tick's length and runs the tick.
class TestHost {
public:
    explicit TestHost(double frameRate = 30) : runtime_(Stage::kDefaultWidth, Stage::kDefaultHeight, frameRate) {}

    Runtime& runtime() { return runtime_; }
    Stage& stage() { return runtime_.stage(); }
    double now() { return runtime_.clock().now(); }

    void step(int ticks = 1);
    // Input is queued and delivered at the start of the next step.
    void down(double x, double y);
    void move(double x, double y);
    void up(double x, double y);
    // Down, one step, up, one step.
    void tap(double x, double y);
    void key(Key k);
    void deactivate();
    void activate();

private:
    Runtime runtime_;
};

}  // namespace engine
