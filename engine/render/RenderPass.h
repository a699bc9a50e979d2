#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/render/DeviceSurface.h"
#include "engine/render/RenderContext.h"

namespace engine {

// One walk of a display tree onto a Cairo context. Objects that need it are drawn into groups in
// device space (isolation, alpha, colour transforms, blend modes, masks, filters) and painted back;
// everything else draws straight onto the current target.
class RenderPass {
public:
    // With `targetIsLayer`, the target itself is the layer that erasing objects without a Layer
    // ancestor erase (a raster); otherwise such objects draw nothing (the screen, a page).
    RenderPass(cairo_t* cr, const RenderContext& ctx, bool targetIsLayer);

    // Draws `top` with `matrix` (before the context's own matrix) as its transform and `color`,
    // `blend` as its look. The top object's own placement, visibility, colour transform, blend
    // mode, filters and mask are how it shows inside its parent and are not applied.
    void drawTop(const DisplayObject& top, const Matrix& matrix, const ColorTransform& color, BlendMode blend);

    // Whether an erasing object removed pixels of the target itself.
    bool erasedTarget() const { return erasedTarget_; }

private:
    // A surface being drawn on: the target, then one per open group.
    struct Frame {
        cairo_t* cr;
        bool layer;    // erasing descendants stop here
        double alpha;  // how strongly the group will be painted onto the frame beneath
    };
    // How an object shows in its parent.
    struct Look {
        ColorTransform color;
        BlendMode blend = BlendMode::Normal;
        const FilterList* filters = nullptr;
        const DisplayObject* mask = nullptr;
    };
    class FrameScope;

    void drawChild(const DisplayObject& o, const Matrix& parentDevice);
    void drawObject(const DisplayObject& o, const Matrix& device, const Matrix& parentDevice, const Look& look);
    void drawSubtree(const DisplayObject& o, const Matrix& device);
    void drawContent(const DisplayObject& o, const Matrix& device);
    std::unique_ptr<DeviceSurface> drawGroup(const DisplayObject& o, const Matrix& device, const Look& look,
                                             const PixelBox& box);
    std::unique_ptr<DeviceSurface> drawMask(const DisplayObject& mask, const Matrix& parentDevice, const PixelBox& box);
    void composite(const DeviceSurface& group, BlendMode blend, double alpha, const DeviceSurface* mask);
    PixelBox groupBox(const DisplayObject& o, const Matrix& device, std::pair<int, int> margin) const;
    PixelBox clipBox() const;
    Matrix maskDevice(const DisplayObject& mask, const Matrix& parentDevice) const;
    bool hasLayer() const;

    cairo_t* cr() const { return frames_.back().cr; }

    RenderContext ctx_;
    std::vector<Frame> frames_;
    const DisplayObject* top_ = nullptr;
    Matrix topDevice_;
    double filterScale_ = 1;
    bool erasedTarget_ = false;
};

}  // namespace engine
