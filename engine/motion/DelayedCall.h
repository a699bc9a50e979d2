#pragma once

#include <memory>

#include "engine/motion/Timer.h"

namespace engine {

// The handle of a delayed call: lets its caller cancel it before it runs. Copies share the call;
// an empty handle (default or from a failed start) is never pending.
class DelayedCall {
public:
    DelayedCall() = default;
    explicit DelayedCall(std::weak_ptr<Timer> timer) : timer_(std::move(timer)) {}

    // True until the call has run or was cancelled.
    bool pending() const {
        auto t = timer_.lock();
        return t && t->running();
    }
    void cancel() {
        if (auto t = timer_.lock()) t->stop();
    }

private:
    std::weak_ptr<Timer> timer_;
};

}  // namespace engine
