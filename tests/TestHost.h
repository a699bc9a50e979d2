#pragma once

#include "engine/host/HeadlessHost.h"

namespace engine {

// The headless host driven by a test instead of a script: each step moves the simulated clock by
// exactly one tick's length and runs the tick as a script's `wait 1` would; input is delivered as
// the host delivers it, at the start of the next step. Once the application exited, steps do nothing.
class TestHost : public HeadlessHost {
public:
    explicit TestHost(double frameRate = 30) : HeadlessHost(options(frameRate)) {}
    // With `options.renderAll`, each step also draws the frame as the window draws it.
    explicit TestHost(Options options) : HeadlessHost(std::move(options)) {}

    double now() { return runtime().clock().now(); }
    Motion& motion() { return runtime().motion(); }

    void step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) HeadlessHost::step();
    }
    void down(double x, double y) { deliver({.kind = HostInput::Kind::PointerDown, .x = x, .y = y}); }
    void move(double x, double y) { deliver({.kind = HostInput::Kind::PointerMove, .x = x, .y = y}); }
    void up(double x, double y) { deliver({.kind = HostInput::Kind::PointerUp, .x = x, .y = y}); }
    // Down, one step, up, one step.
    void tap(double x, double y) {
        down(x, y);
        step();
        up(x, y);
        step();
    }
    // Draws the stage onto `target` as the window draws a frame.
    using HeadlessHost::drawFrame;
    void key(Key k) { deliver({.kind = HostInput::Kind::Key, .key = k}); }
    void deactivate() { deliver({.kind = HostInput::Kind::Deactivate}); }
    void activate() { deliver({.kind = HostInput::Kind::Activate}); }

private:
    static Options options(double frameRate) {
        Options o;
        o.frameRate = frameRate;
        return o;
    }
};

}  // namespace engine
