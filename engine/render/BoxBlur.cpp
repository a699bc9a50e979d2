/*
 * Blurs a plane by sliding a window sum along each row, then down all columns together, so moving
 * on one pixel costs the same at any radius. Each pass starts from the previous pass's result.
 * Both directions read a scratch copy while overwriting the plane.
 */
#include "engine/render/BoxBlur.h"

namespace engine {

void BoxBlur::line(uint8_t* data, int count, int step, int radius, uint8_t outside, std::vector<uint8_t>& scratch) {
    scratch.resize(count);
    // The window still needs the original values behind i after data there has been overwritten.
    for (int i = 0; i < count; ++i) scratch[i] = data[i * step];
    auto at = [&](int i) -> uint32_t { return i < 0 || i >= count ? outside : scratch[i]; };
    uint32_t size = 2 * radius + 1, sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < count; ++i) {
        // Half the size rounds to nearest: radius 1 over 0, 0, 255 gives (255 + 1) / 3 = 85.
        data[i * step] = uint8_t((sum + size / 2) / size);
        sum += at(i + radius + 1);
        sum -= at(i - radius);
    }
}

void BoxBlur::columns(std::vector<uint8_t>& plane, int width, int height, int radius, uint8_t outside,
                      std::vector<uint8_t>& scratch) {
    // Running sums for all columns at once, row by row, so memory is read in order.
    scratch = plane;
    auto row = [&](int y) -> const uint8_t* { return y < 0 || y >= height ? nullptr : scratch.data() + size_t(y) * width; };
    std::vector<uint32_t> sums(width, 0);
    for (int y = -radius; y <= radius; ++y) {
        const uint8_t* r = row(y);
        for (int x = 0; x < width; ++x) sums[x] += r ? r[x] : outside;
    }
    uint32_t size = 2 * radius + 1;
    for (int y = 0; y < height; ++y) {
        uint8_t* out = plane.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x) out[x] = uint8_t((sums[x] + size / 2) / size);
        const uint8_t* in = row(y + radius + 1);
        const uint8_t* gone = row(y - radius);
        // The difference wraps when the leaving value is larger; unsigned addition wraps back, so
        // the sum stays exact.
        for (int x = 0; x < width; ++x) sums[x] += uint32_t(in ? in[x] : outside) - (gone ? gone[x] : outside);
    }
}

void BoxBlur::apply(std::vector<uint8_t>& plane, int width, int height, uint8_t outside) const {
    std::vector<uint8_t> scratch;
    for (int pass = 0; pass < passes_; ++pass) {
        // Radius 0 would write each value back unchanged, so that direction is skipped.
        if (rx_ > 0)
            for (int y = 0; y < height; ++y) line(plane.data() + size_t(y) * width, width, 1, rx_, outside, scratch);
        if (ry_ > 0) columns(plane, width, height, ry_, outside, scratch);
    }
}

}  // namespace engine
