#pragma once

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/geom/Matrix.h"
#include "engine/render/ArtCache.h"

namespace game {

// What the drag of decorations needs from the edit tool bar: shown attached to the decoration
// just placed, hidden while a drag runs, and a display object to place and scale.
class DragToolbar {
public:
    virtual ~DragToolbar() = default;

    // Shows the bar and attaches it to `icon`.
    virtual void init(std::shared_ptr<engine::DisplayObject> icon) = 0;
    virtual void hide() = 0;
    // The bar as shown (its parent is where DragIcon places it).
    virtual engine::DisplayObject& view() = 0;
    // The art the bar shows once attached to a decoration of scale `iconScale`, with `bar` the
    // transform of the bar itself onto the device: what a drop makes ahead of need. A bar that
    // draws no art of its own has none.
    virtual std::vector<engine::ArtCache::Ahead> artWhenAttached(double /*iconScale*/, const engine::Matrix& /*bar*/) const {
        return {};
    }
};

}  // namespace game
