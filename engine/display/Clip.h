#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Timeline.h"

namespace engine {

// A container with a timeline: frames 1..totalFrames, labels, children placed per frame span, and
// frame scripts that run each time their frame is entered. A clip plays from its creation until
// stopped; the stage advances every playing clip once per tick.
class Clip : public Container {
public:
    Clip();
    explicit Clip(std::shared_ptr<const Timeline> timeline);
    Clip* asClip() override { return this; }

    // Replaces the timeline and shows its frame 1.
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    // Called once by the symbol library after the timeline is set and frame 1 is built: a class
    // linked to a symbol finds its named children and adds its frame scripts here.
    virtual void initialize() {}
    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

    int totalFrames() const;
    int currentFrame() const { return current_; }
    // The label of the current frame or the nearest labelled frame before it ("" when none).
    std::string currentLabel() const;
    // The label of exactly the current frame ("" when it has none).
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& labels() const;
    bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Frame numbers are clamped to 1..totalFrames; an unknown label is logged and ignored.
    void gotoAndStop(int frame) { go(frame, false); }
    void gotoAndPlay(int frame) { go(frame, true); }
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);
    void nextFrame() { go(current_ + 1, false); }
    void prevFrame() { go(current_ - 1, false); }

    // Sets (or with an empty function removes) the script of a frame (1-based).
    void addFrameScript(int frame, std::function<void()> script);

    // Driven by the stage: move a playing clip one frame on (looping), then run the script of a
    // frame entered by that move.
    void advancePlayhead();
    void runPendingScript();
    bool hasPendingScript() const { return scriptPending_ || fresh_; }

protected:
    void childRemoved(DisplayObject& child) override;

private:
    enum class SlotState { Empty, Live, Dismissed };
    struct Slot {
        SlotState state = SlotState::Empty;
        DisplayObject* object = nullptr;
    };

    void go(int frame, bool play);
    int labelFrame(const std::string& label) const;
    void showFrame(int frame);
    void place(size_t index, int frame);
    int insertIndexFor(size_t placement) const;
    void runScript();

    std::shared_ptr<const Timeline> timeline_;
    std::vector<Slot> slots_;
    std::map<int, std::function<void()>> scripts_;
    int current_ = 1;
    bool playing_ = true;
    bool scriptPending_ = false;
    bool fresh_ = false;  // frame 1 not yet through a script phase: hold it there for one tick
    bool inScript_ = false;
    std::optional<std::pair<int, bool>> deferredGoto_;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace engine
