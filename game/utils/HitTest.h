#pragma once

#include <stdexcept>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/geom/Rectangle.h"

namespace game {

// An error the game raises with a fixed message and number, as "ArgumentError: Error #5001: ...".
class ArgumentError : public std::runtime_error {
public:
    ArgumentError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Pixel-exact overlap of two display objects, in the coordinates of the stage they are shown on
// (the root scene sits at its origin, unscaled).
class HitTest {
public:
    static constexpr int INVALID_ACCURACY = 5001;
    static constexpr const char* INVALID_ACCURACY_MESSAGE = "ArgumentError: Error #5001: Invalid value for accurracy";
    // The overlap raster never holds more pixels than this (2048 x 2048) nor a side longer than
    // MAX_RASTER_SIDE: a larger overlap is sampled with a smaller factor.
    static constexpr double MAX_RASTER_PIXELS = 2048.0 * 2048.0;
    static constexpr double MAX_RASTER_SIDE = 8192;

    // True when some pixel painted by one is also painted by the other.
    static bool complexHitTestObject(const engine::DisplayObject& a, const engine::DisplayObject& b,
                                     double accuracy = 20);
    // The overlap of the two bounding boxes; empty when either is off the stage or they miss.
    static engine::Rectangle intersectionRectangle(const engine::DisplayObject& a, const engine::DisplayObject& b);
    // The bounding rectangle of the pixels both paint, found at `accuracy` raster pixels per unit.
    // Throws ArgumentError 5001 for an accuracy of 0 or less.
    static engine::Rectangle complexIntersectionRectangle(const engine::DisplayObject& a,
                                                          const engine::DisplayObject& b, double accuracy = 2);

    // Makes ahead of need, on the art cache's worker, the rasters an overlap test of `o` at
    // `accuracy` draws it from (a drop is tested where a drag ends: the drag gives the worker its
    // time). Returns the hold to release on the art cache of `o`'s stage; 0 off any stage.
    static int holdArt(const engine::DisplayObject& o, double accuracy = 20);

private:
    // The rectangle of the pixels both paint, or with `anyPixel` some of them (empty only when none).
    static engine::Rectangle paintedOverlap(const engine::DisplayObject& a, const engine::DisplayObject& b,
                                            double accuracy, bool anyPixel);
};

}  // namespace game
