#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geom/Matrix.h"
#include "engine/render/PixelBox.h"

namespace engine {

class BandPainter;
class DisplayObject;
struct RenderContext;

// Pictures of whole layers taken while they move: a layer that only moves, zooms or fades (its
// own content unchanged) is drawn from one picture of it, resampled, instead of from every piece
// of its art. A frame of a zoom then costs one resampled layer rather than one per piece.
class LayerSnapshots {
public:
    struct Wanted {
        const DisplayObject* layer;  // on the stage for this frame
        uint64_t serial;
        uint64_t content;  // a hash of everything inside the layer
        Matrix device;     // where the layer is this frame
        PixelBox box;      // the device pixels the layer covers this frame
    };

    LayerSnapshots();
    ~LayerSnapshots();
    LayerSnapshots(const LayerSnapshots&) = delete;
    LayerSnapshots& operator=(const LayerSnapshots&) = delete;

    // Keeps a picture of each wanted layer, taken now when it has none of this content, and lets
    // the others go (drawn in bands, with `ctx` the layers' render context). Must run before the
    // frame's drawing uses them.
    void update(const std::vector<Wanted>& wanted, BandPainter& bands, RenderContext& ctx);
    // Draws the layer's picture in place of its children and content, for the layer at `device`;
    // false when it has none.
    // `ownView`: read the picture through a surface of this drawing's own (SourceView).
    bool draw(cairo_t* cr, const DisplayObject& layer, const Matrix& device, bool ownView = false) const;
    bool empty() const { return shots_.empty(); }
    size_t size() const { return shots_.size(); }

private:
    struct Shot;
    std::vector<unsigned char> clearPixels(size_t bytes);

    std::vector<std::unique_ptr<Shot>> shots_;
    std::vector<unsigned char> spare_;
};

}  // namespace engine
