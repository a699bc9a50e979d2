#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "engine/geom/Matrix.h"
#include "engine/render/BandPainter.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/PixelBox.h"

namespace engine {

class Stage;

// Keeps a screen's picture up to date: each paint redraws only the boxes where something changed
// since the last paint onto the same target, over the stage's plain background. A steady scene
// costs a walk of its tree, a small change a redraw of its box.
class ScreenPainter {
public:
    // How far a box redrawn on its own may differ from the same pixels of a whole redraw (Cairo
    // rasterises some clipped edges and blends a little differently).
    static constexpr int kRoundingLevels = 2;
    // A few edge pixels of a box may round further, and so may art resampled across the edge of
    // a band drawn side by side (Pixman steps through a scaled picture from the band's first row);
    // more, or further, is a missed change.
    static constexpr long kStrayPixels = 16;
    static constexpr int kStrayLevels = 48;

    // Brings `target` (an image surface holding what the last paint left) up to date with the
    // stage drawn with `device`; returns the boxes redrawn.
    std::vector<PixelBox> paint(cairo_surface_t* target, Stage& stage, const Matrix& device, uint32_t background);
    // The next paint redraws everything (the target's pixels were lost or are not trusted).
    void redrawAll() { tracker_.reset(); }

    // Compares every paint with a whole redraw and logs where they differ by more than rounding (a
    // change the tracker missed), then shows the whole redraw. Costs a second full frame: for tests and debugging.
    void setChecking(bool on) { checking_ = on; }
    size_t misses() const { return misses_; }
    // How many layers the last paint drew from a picture of them.
    size_t layersFromPictures() const { return snapshots_.size(); }

    // Large redraws are drawn in bands side by side on threads (see BandPainter).
    BandPainter& bands() { return bands_; }
    // How many bands the last paint was drawn in.
    size_t lastBands() const { return lastBands_; }

private:
    void draw(cairo_surface_t* target, Stage& stage, const Matrix& device, uint32_t background,
              const std::vector<PixelBox>& boxes);
    void check(cairo_surface_t* target, Stage& stage, const Matrix& device, uint32_t background);

    DamageTracker tracker_;
    BandPainter bands_;
    size_t lastBands_ = 0;
    LayerSnapshots snapshots_;
    cairo_surface_t* lastTarget_ = nullptr;
    bool checking_ = false;
    size_t misses_ = 0;
    long long paints_ = 0;
};

}  // namespace engine
