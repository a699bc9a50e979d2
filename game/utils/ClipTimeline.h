#pragma once

#include <functional>
#include <memory>

#include "engine/display/Clip.h"
#include "engine/events/EventDispatcher.h"

namespace game {

// Plays a clip to a frame, stops it there and calls back once. Watching lasts while this object
// lives (keep it as long as the callback may come).
class ClipTimeline {
public:
    static constexpr int LAST_FRAME = -1;

    ClipTimeline() = default;
    ~ClipTimeline();
    ClipTimeline(const ClipTimeline&) = delete;
    ClipTimeline& operator=(const ClipTimeline&) = delete;

    // Plays `clip` from `startFrame`; on the tick its playhead reaches `finishFrame` (LAST_FRAME:
    // its last frame) it stops there and `callback` runs.
    void init(std::shared_ptr<engine::Clip> clip, std::function<void()> callback, int startFrame,
              int finishFrame = LAST_FRAME);
    // Stops watching without calling back.
    void cancel();
    bool watching() const { return listener_ != 0; }

private:
    void onFrame();
    int finishFrame() const;

    std::shared_ptr<engine::Clip> clip_;
    std::function<void()> callback_;
    int finish_ = LAST_FRAME;
    engine::ListenerId listener_ = 0;
};

}  // namespace game
