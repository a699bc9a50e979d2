#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// Conversions between Cairo's premultiplied ARGB32 and plain 0xAARRGGBB, rounded the way Raster
// reads and writes pixels, so that an opaque colour goes through unchanged.
struct Premultiplied {
    static uint32_t fromArgb(uint32_t argb) {
        uint32_t a = argb >> 24;
        if (a == 255) return argb;
        auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
        return (a << 24) | (m((argb >> 16) & 0xFF) << 16) | (m((argb >> 8) & 0xFF) << 8) | m(argb & 0xFF);
    }

    static uint32_t toArgb(uint32_t p) {
        uint32_t a = p >> 24;
        if (a == 255) return p;
        if (a == 0) return 0;
        auto u = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        return (a << 24) | (u((p >> 16) & 0xFF) << 16) | (u((p >> 8) & 0xFF) << 8) | u(p & 0xFF);
    }

    // a * b / 255, rounded.
    static uint32_t scale(uint32_t a, uint32_t b) {
        uint32_t t = a * b + 128;
        return (t + (t >> 8)) >> 8;
    }
};

}  // namespace engine
