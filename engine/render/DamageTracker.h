#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/DrawnState.h"
#include "engine/geom/Matrix.h"
#include "engine/render/LayerSnapshots.h"
#include "engine/render/PixelBox.h"
#include "engine/render/RenderContext.h"

namespace engine {

class DisplayObject;

// Finds what changed on a screen since the last frame, so that only those parts are redrawn.
// Each frame it notes, for every object that paints, where it paints (its device box, grown by
// the spread of the filters around it) and a hash of everything its pixels depend on: its device
// matrix, its own drawn state and the look of the groups it is drawn in. A box is damaged where
// an object appears, leaves, changes or moves in the painting order.
class DamageTracker {
public:
    // More boxes than this are merged; one redraw of a box costs a walk of the tree.
    static constexpr size_t kMaxBoxes = 4;
    // A layer is drawn from a picture of it once it has moved whole (its inside as it was) this
    // many frames in a row. Taking the picture costs about a frame's drawing of the layer: one
    // whose inside changes every frame or two (art made again at a zoom's new scale) is drawn
    // from its pieces.
    static constexpr int kMovesBeforePicture = 3;

    // The boxes of `target` to redraw so that a target holding the last frame shows `top` drawn
    // with `device` (the whole target at first, after reset() or when the target changes).
    std::vector<PixelBox> damage(const DisplayObject& top, const Matrix& device, const RenderContext& ctx,
                                 PixelBox target);
    void reset();
    // The layers the last damage() found moving whole, to draw from a picture of them.
    const std::vector<LayerSnapshots::Wanted>& snapshots() const { return snapshots_; }

private:
    struct Item {
        uint64_t serial;
        uint64_t state;
        std::shared_ptr<const void> source;
        PixelBox box;
        const Raster* pixels;  // alive while `source` holds it
        uint64_t pixelsVersion;
        Matrix device;
        int spreadX, spreadY;
    };
    // What a layer was last frame.
    struct Layer {
        uint64_t content;
        Matrix device;
        uint64_t look;
        int moves = 0;  // frames in a row it moved or changed its look with its inside as it was
    };
    class Walk;

    static void compare(const std::vector<Item>& before, const std::vector<Item>& now, std::vector<PixelBox>& boxes);
    static void changed(const Item& was, const Item& item, std::vector<PixelBox>& boxes);
    static std::vector<PixelBox> merged(std::vector<PixelBox> boxes, PixelBox target);

    std::vector<Item> last_;
    std::unordered_map<uint64_t, Layer> layers_;
    std::vector<LayerSnapshots::Wanted> snapshots_;
    PixelBox target_;
    bool whole_ = true;
};

}  // namespace engine
