#pragma once

namespace engine {

// Running tweens, advanced by the runtime once per tick.
class Tweens {
public:
    void update(double nowMs);
};

}  // namespace engine
