/*
 * Plain settings for four kinds of filter, gathered in one variant so that a list holds them by
 * value and in order, and a filter's kind is the alternative it holds.
 */
#pragma once

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace engine {

struct GlowFilter {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45;  // degrees
    uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 4, blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
};

struct BlurFilter {
    double blurX = 4, blurY = 4;
    int quality = 1;
};

// 4 x 5 matrix over unpremultiplied RGBA (offsets in 0..255 units), row-major as r, g, b, a.
struct ColorMatrixFilter {
    // Starts as the identity: a row weighs r, g, b, a and adds its fifth entry, so output red is 1
    // * r + 0.
    std::array<double, 20> matrix{1, 0, 0, 0, 0,  0, 1, 0, 0, 0,  0, 0, 1, 0, 0,  0, 0, 0, 1, 0};
};

using Filter = std::variant<GlowFilter, DropShadowFilter, BlurFilter, ColorMatrixFilter>;
using FilterList = std::vector<Filter>;

}  // namespace engine
