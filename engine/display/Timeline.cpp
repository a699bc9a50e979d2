/*
 * Works out a placed child's state at a frame, interpolating between keys where asked, and finds
 * the frame of a label.
 */
#include "engine/display/Timeline.h"

namespace engine {

TimelineKey TimelinePlacement::at(int frame) const {
    if (keys.empty()) return TimelineKey{firstFrame};
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
    const TimelineKey& k = keys[i];
    if (!k.tween || i + 1 >= keys.size() || frame <= k.frame) return k;
    const TimelineKey& n = keys[i + 1];
    // The search left n.frame above frame, so the divisor is positive. Keys at frames 10 and 20
    // with x 0 and 50 give t = 0.3 and x = 15 at frame 13; visible stays that of the earlier key.
    double t = double(frame - k.frame) / double(n.frame - k.frame);
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    TimelineKey r = k;
    r.frame = frame;
    r.x = mix(k.x, n.x);
    r.y = mix(k.y, n.y);
    r.scaleX = mix(k.scaleX, n.scaleX);
    r.scaleY = mix(k.scaleY, n.scaleY);
    r.rotation = mix(k.rotation, n.rotation);
    r.alpha = mix(k.alpha, n.alpha);
    return r;
}

int Timeline::frameOf(const std::string& label) const {
    for (auto& l : labels)
        if (l.name == label) return l.frame;
    return 0;
}

}  // namespace engine
