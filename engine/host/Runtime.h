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

class Library;

// One running game's engine state: the stage (with its pointer, render context and art cache),
// the clock, timers and tweens, the symbol library it makes instances from, stepped one tick at a
// time by a host. Two runtimes share nothing; code reaches one through the host that owns it, or
// the game's context, never through a process-wide current one.
class Runtime {
public:
    explicit Runtime(int stageWidth = Stage::kDefaultWidth, int stageHeight = Stage::kDefaultHeight,
                     double frameRate = 30);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    Motion& motion() { return motion_; }
    Clock& clock() { return motion_.clock(); }
    Timers& timers() { return motion_.timers(); }
    Tweens& tweens() { return motion_.tweens(); }
    // The stage's rasterised art.
    ArtCache& artCache() { return stage_->artCache(); }
    // The symbol library the game made for this runtime, or null; the game keeps it alive.
    Library* library() const { return library_; }
    void setLibrary(Library* library) { library_ = library; }

    // The game's "exit the application": the host exits after the running tick.
    void requestExit() { exitRequested_ = true; }
    bool exitRequested() const { return exitRequested_; }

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
    Library* library_ = nullptr;
    bool exitRequested_ = false;
};

}  // namespace engine
