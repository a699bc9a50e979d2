#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/display/Filter.h"
#include "engine/render/DeviceSurface.h"

namespace engine {

// Applies display-object filters to an object's pixels in device space. Filter sizes (blur,
// distance) are in stage pixels; `scale` is how many device pixels one stage pixel spans.
class FilterPainter {
public:
    explicit FilterPainter(double scale) : scale_(scale) {}

    // How far the filters can paint beyond the object's own pixels, in device pixels (x, y).
    std::pair<int, int> margin(const FilterList& filters) const;
    // Filters the surface in place, in list order. The surface must be a Pixels surface.
    void apply(const FilterList& filters, DeviceSurface& surface) const;

private:
    // A glow or a shadow: the object's alpha, moved and blurred, in one colour.
    struct Halo {
        uint32_t color;
        double alpha, blurX, blurY, strength;
        int quality;
        bool inner, knockout, hideObject;
        double dx, dy;  // stage pixels
    };

    std::pair<int, int> radii(double blurX, double blurY) const;
    static int passes(int quality);
    std::pair<int, int> margin(const Filter& filter) const;
    void halo(const Halo& h, DeviceSurface& surface) const;
    void blur(const BlurFilter& f, DeviceSurface& surface) const;
    static void colorMatrix(const ColorMatrixFilter& f, DeviceSurface& surface);

    double scale_;
};

}  // namespace engine
