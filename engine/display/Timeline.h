#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geom/ColorTransform.h"

namespace engine {

class DisplayObject;

// The placed state of a child at a key frame.
struct TimelineKey {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    // Interpolate linearly towards the next key on the frames between.
    bool tween = false;
};

// One child placed on the frames first..last of a timeline. `create` makes a new instance each
// time the playhead enters the span from outside it.
struct TimelinePlacement {
    std::string name;
    int firstFrame = 1;
    int lastFrame = 1;
    std::function<std::shared_ptr<DisplayObject>()> create;
    std::vector<TimelineKey> keys;  // sorted by frame; the first at firstFrame

    bool spans(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
    bool animated() const { return keys.size() > 1; }
    // The state at a frame inside the span.
    TimelineKey at(int frame) const;
};

struct FrameLabel {
    std::string name;
    int frame;
};

// Frames, labels and placements of a clip; shared by every instance of a symbol. Placements are
// in depth order, the first lowest.
struct Timeline {
    int totalFrames = 1;
    std::vector<FrameLabel> labels;  // sorted by frame
    std::vector<TimelinePlacement> placements;

    // 0 when there is no such label.
    int frameOf(const std::string& label) const;
};

}  // namespace engine
