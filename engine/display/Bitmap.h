/*
 * Pairs a shared raster with a smoothing flag as a leaf of the display tree. The setters only
 * store values; a redraw notices a change by comparing drawnState with the previous one.
 */
#pragma once

#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/display/Raster.h"

namespace engine {

// Shows a raster at its pixel size; transparent pixels are not hit.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<Raster> raster = nullptr, bool smoothing = true)
        : raster_(std::move(raster)), smoothing_(smoothing) {}

    const std::shared_ptr<Raster>& raster() const { return raster_; }
    void setRaster(std::shared_ptr<Raster> r) { raster_ = std::move(r); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) { smoothing_ = s; }

    Rectangle contentBounds(bool) const override;
    bool hitContent(Point local) const override;
    void drawContent(cairo_t* cr, const RenderContext&) const override;
    // The version makes a raster edited in place count as changed although its pointer is the
    // same.
    DrawnState drawnState(const RenderContext&, const Matrix&) const override {
        return {HashMix().add(smoothing_).value(), raster_, {}, raster_.get(), raster_ ? raster_->version() : 0};
    }

private:
    // May be null; drawnState then reports version 0.
    std::shared_ptr<Raster> raster_;
    bool smoothing_;
};

}  // namespace engine
