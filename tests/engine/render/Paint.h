/*
 * Builds filled shapes, formats colours and makes data file paths for the pixel tests. The shape
 * helpers return new objects with no parent, which a test can position, blend, mask or add to a
 * container before drawing.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Raster.h"
#include "engine/display/Shape.h"

// Small drawings for pixel tests.
namespace paint {

// The colour carries no alpha byte; opacity is the separate last argument and defaults to opaque.
inline std::shared_ptr<engine::Shape> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<engine::Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

inline std::shared_ptr<engine::Shape> circle(double cx, double cy, double r, uint32_t rgb) {
    auto s = std::make_shared<engine::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawCircle(cx, cy, r);
    s->graphics().endFill();
    return s;
}

// Pads to eight digits, so 0xFF prints as 000000FF. Comparing these strings makes a failed check
// show readable colours.
inline std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
}

inline std::string path(const char* name) { return std::string(GLINTORA_TEST_DATA) + "/render/" + name; }

}  // namespace paint
