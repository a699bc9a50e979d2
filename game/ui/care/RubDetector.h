#pragma once

#include <map>
#include <memory>

#include "engine/display/DisplayObject.h"

namespace game {

// Tells whether the tool is rubbing a clip (a callus spot, a nail). The tool is moved onto the
// pointer once per tick, so the pointer's x in the tool's contact area says how far the pointer has
// run ahead of it: a rub is a sideways run of more than `low` and less than `high` units past the
// clip's reference x. Each clip keeps its reference x (`reX`) here, unset at first.
class RubDetector {
public:
    RubDetector(double low, double high) : low_(low), high_(high) {}

    // Yes while the clip and the contact area overlap (bounding boxes) and the pointer lies strictly
    // between the bounds from the clip's reference x, which then stays. Otherwise the reference x
    // moves to the pointer and the answer is no; an unset reference never qualifies.
    bool rubbing(const std::shared_ptr<engine::DisplayObject>& clip, const engine::DisplayObject& hitMc);
    // Forgets every reference x.
    void reset() { reX_.clear(); }

    double low() const { return low_; }
    double high() const { return high_; }

private:
    bool qualifies(double d) const { return low_ < d && d < high_; }

    double low_;
    double high_;
    // Keyed by the clip itself, not its address: a clip made anew starts unset.
    std::map<std::weak_ptr<engine::DisplayObject>, double, std::owner_less<>> reX_;
};

}  // namespace game
