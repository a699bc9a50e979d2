#include "engine/host/Runtime.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/render/ArtCache.h"
#include "engine/util/Guarded.h"

namespace engine {

namespace {

// Whatever a handler lets escape is logged and the tick goes on.
template <class F>
void guardedPhase(const char* phase, F&& f) {
    guarded(std::string("Uncaught error in ") + phase, std::forward<F>(f));
}
}  // namespace

Runtime::Runtime(int w, int h, double frameRate) : stage_(std::make_shared<Stage>(w, h)) {
    stage_->setFrameRate(frameRate);
}

Runtime::~Runtime() {
    // Nothing is rasterised for this runtime once it is gone, even while others hold its stage.
    stage_->artCache().stopWarming();
    stage_->removeChildren();
}

void Runtime::queueInput(std::function<void()> input) { input_.push_back(std::move(input)); }

int Runtime::addPoller(std::function<void()> poll) {
    pollers_.push_back({nextPoller_, std::make_shared<std::function<void()>>(std::move(poll))});
    return nextPoller_++;
}

void Runtime::removePoller(int handle) {
    // During the network phase the entry is only emptied, so the loop over the list stays valid.
    for (auto& p : pollers_)
        if (p.handle == handle) p.poll = nullptr;
    if (!polling_) std::erase_if(pollers_, [](const Poller& p) { return !p.poll; });
}

// The order of one tick:
//   1. queued input and application notices, in the order they came
//   2. due timers and delayed calls (millisecond clock)
//   3. finished network requests and extension events
//   4. every playing clip's playhead moves on; children of the frames entered are built
//   5. enterFrame to every listener
//   6. scripts of the frames entered, parent before child
//   7. tweens
// The host renders after the tick.
void Runtime::tick() {
    ++frame_;
    while (!input_.empty()) {
        auto input = std::move(input_.front());
        input_.pop_front();
        guardedPhase("input", input);
    }
    guardedPhase("timers", [&] { timers().update(clock().now()); });
    polling_ = true;
    // Pollers added now wait for the next tick; one removed now is skipped. Copying the handle
    // (not the function) keeps a poll alive while it runs, without allocating.
    for (size_t i = 0, n = pollers_.size(); i < n; ++i) {
        if (auto poll = pollers_[i].poll) guardedPhase("network", *poll);
    }
    polling_ = false;
    std::erase_if(pollers_, [](const Poller& p) { return !p.poll; });
    guardedPhase("timelines", [&] { stage_->advanceTimelines(); });
    guardedPhase("enterFrame", [&] { stage_->broadcastEnterFrame(); });
    guardedPhase("frame scripts", [&] { stage_->runFrameScripts(); });
    guardedPhase("tweens", [&] { tweens().update(clock().now()); });
}

}  // namespace engine
