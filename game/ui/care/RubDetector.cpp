/*
 * Keeps a reference x for each clip: with bounds 3 and 15 and reference 100, an overlapping
 * pointer at 110 rubs, while 102 or 120 becomes the new reference.
 */
#include "game/ui/care/RubDetector.h"

#include <cmath>

namespace game {

bool RubDetector::rubbing(const std::shared_ptr<engine::DisplayObject>& clip, const engine::DisplayObject& hitMc) {
    if (!clip) return false;
    double pointerX = hitMc.mouseX();
    auto reX = reX_.find(clip);
    bool rubbed = clip->hitTestObject(hitMc) && reX != reX_.end() && qualifies(std::abs(reX->second - pointerX));
    if (!rubbed) reX_[clip] = pointerX;
    return rubbed;
}

}  // namespace game
