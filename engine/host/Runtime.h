#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/motion/Motion.h"
#include "engine/motion/Timers.h"
#include "engine/motion/Tweens.h"

namespace engine {

// The stage with its clock, timers and tweens, stepped one tick at a time by a host.
// The runtime created last (and still alive) is the current one, reached by the game's services.
class Runtime {
public:
    explicit Runtime(int stageWidth = Stage::kDefaultWidth, int stageHeight = Stage::kDefaultHeight,
                     double frameRate = 30);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    Clock& clock() { return motion_.clock(); }
    Timers& timers() { return motion_.timers(); }
    Tweens& tweens() { return motion_.tweens(); }
    // The stage's rasterised art.
    ArtCache& artCache() { return stage_->artCache(); }
    // Ticks run so far.
    long long frame() const { return frame_; }
    // Milliseconds one tick lasts at the stage's frame rate.
    double tickMs() const { return 1000.0 / stage_->frameRate(); }

    // Input and application notices wait here for the start of the next tick.
    void queueInput(std::function<void()> input);
    // Called once per tick to deliver finished network requests and extension events.
    int addPoller(std::function<void()> poll);
    void removePoller(int handle);

    // One tick; the host moves the clock before calling it.
    void tick();

private:
    StagePtr stage_;
    Motion motion_;
    std::deque<std::function<void()>> input_;
    struct Poller { int handle; std::shared_ptr<std::function<void()>> poll; };
    std::vector<Poller> pollers_;
    int nextPoller_ = 1;
    bool polling_ = false;
    long long frame_ = 0;
    Runtime* previous_;
};

}  // namespace engine
