/*
 * Drives a runtime by hand. Input calls only queue a function that captures its arguments, and
 * step() sets the clock before it runs each tick.
 */
#include "engine/host/TestHost.h"

namespace engine {

void TestHost::step(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // From the tick count, not summed, so that tick n is at exactly n * 1000 / rate ms.
        runtime_.clock().set(double(runtime_.frame() + 1) * 1000.0 / runtime_.stage().frameRate());
        runtime_.tick();
    }
}

void TestHost::down(double x, double y) { runtime_.queueInput([this, x, y] { stage().pointerDown(x, y); }); }
void TestHost::move(double x, double y) { runtime_.queueInput([this, x, y] { stage().pointerMove(x, y); }); }
void TestHost::up(double x, double y) { runtime_.queueInput([this, x, y] { stage().pointerUp(x, y); }); }

void TestHost::tap(double x, double y) {
    down(x, y);
    step();
    up(x, y);
    step();
}

void TestHost::key(Key k) { runtime_.queueInput([this, k] { stage().key(k); }); }
void TestHost::deactivate() { runtime_.queueInput([this] { stage().application(Event::DEACTIVATE); }); }
void TestHost::activate() { runtime_.queueInput([this] { stage().application(Event::ACTIVATE); }); }

}  // namespace engine
