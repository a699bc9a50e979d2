#pragma once

namespace engine {

// Due one-shot and repeating timers and delayed calls, run by the runtime once per tick.
class Timers {
public:
    void update(double nowMs);
};

}  // namespace engine
