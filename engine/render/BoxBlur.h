#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Repeated box blur (three passes come close to a gaussian) of 8-bit planes.
class BoxBlur {
public:
    // radiusX, radiusY: half the box size in pixels (0 leaves that direction alone).
    BoxBlur(int radiusX, int radiusY, int passes) : rx_(radiusX), ry_(radiusY), passes_(passes) {}

    // Blurs a width x height plane (rows packed) in place; pixels beyond the edge count as `outside`.
    void apply(std::vector<uint8_t>& plane, int width, int height, uint8_t outside = 0) const;

private:
    static void line(uint8_t* data, int count, int step, int radius, uint8_t outside, std::vector<uint8_t>& scratch);
    static void columns(std::vector<uint8_t>& plane, int width, int height, int radius, uint8_t outside,
                        std::vector<uint8_t>& scratch);

    int rx_, ry_, passes_;
};

}  // namespace engine
