/*
 * Checks that colour transforms give exact channel values, that nested ones combine from the child
 * outwards, and that they can serve as a pixel-exact overlap test. Large offsets force painted
 * pixels to one known colour whatever they were before. The overlap fixture draws one object as
 * red, then another as white by difference, and searches the raster for the colour that arises
 * where both painted. That answer is compared with a box found independently by scanning two plain
 * drawings.
 */
#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Leaves the multipliers at their defaults. Offsets of 255 and -255 push a channel to its limit
// from any starting value, so (255, -255, -255, 255) means opaque red.
ColorTransform offsets(double r, double g, double b, double a) {
    ColorTransform c;
    c.redOffset = r;
    c.greenOffset = g;
    c.blueOffset = b;
    c.alphaOffset = a;
    return c;
}

// The bounding box of the pixels painted (alpha > 0) in both rasters.
Rectangle paintedInBoth(const Raster& a, const Raster& b) {
    // The maximums start at -1, below any real coordinate, so they also tell whether a common
    // pixel was found. Both rasters must have the same size, since a's dimensions bound the reads
    // from b.
    int minX = a.width(), minY = a.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.getPixel32(x, y) >> 24) && (b.getPixel32(x, y) >> 24)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    // The +1 turns inclusive pixel indices into a size: a single pixel at column 3 gives min = max
    // = 3 and a width of 1.
    return {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
}

}  // namespace

TEST(RendererColorTransform, OffsetsForceEveryPaintedPixelAndLeaveTheRestAlone) {
    auto disc = paint::circle(20, 20, 9.5, 0x3366CC);  // antialiased rim
    Raster r(40, 40, true, 0);
    r.draw(*disc, {}, offsets(255, -255, -255, 255));
    Raster plain(40, 40, true, 0);
    plain.draw(*disc);
    int painted = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // A plain drawing decides which pixels count as painted. Faint rim pixels must turn
            // fully opaque, while untouched ones must stay 0 despite the alpha offset of 255.
            bool covered = plain.getPixel32(x, y) >> 24;
            painted += covered;
            ASSERT_EQ(r.getPixel32(x, y), covered ? 0xFFFF0000u : 0u) << x << "," << y;
        }
    // Guards against a pass where nothing was drawn; a disc of radius 9.5 has an area of about 283
    // pixels.
    EXPECT_GT(painted, 250);
}

// Each channel is multiplied first and offset afterwards. In the last case alpha is 255 * 0.5 + 64
// = 191.5 and 191 (0xBF) is expected, so the fraction is dropped.
TEST(RendererColorTransform, MultipliersAndOffsetsAreExactToTheInteger) {
    struct Case {
        uint32_t rgb;
        ColorTransform color;
        uint32_t expected;
    } cases[] = {
        {0x808080, [] { ColorTransform c; c.redMultiplier = 0.5; c.blueOffset = 10; return c; }(), 0xFF40808A},
        {0xFF8040, [] { ColorTransform c; c.greenMultiplier = 0; c.redOffset = -55; return c; }(), 0xFFC80040},
        {0x102030, [] { ColorTransform c; c.alphaMultiplier = 0.5; c.alphaOffset = 64; c.redMultiplier = 2; return c; }(),
         0xBF202030},
    };
    for (auto& c : cases) {
        Raster r(4, 4, true, 0);
        r.draw(*paint::rect(0, 0, 4, 4, c.rgb), {}, c.color);
        EXPECT_EQ(paint::hex(r.getPixel32(1, 1)), paint::hex(c.expected)) << paint::hex(c.rgb);
    }
}

// The order shows in red: child first gives 0x40 * 2 + 0x10 = 0x90, while parent first would give
// (0x40 + 0x10) * 2 = 0xA0.
TEST(RendererColorTransform, ChildTransformsApplyBeforeTheirParents) {
    Container root;
    auto parent = std::make_shared<Container>();
    auto child = paint::rect(0, 0, 4, 4, 0x404040);
    ColorTransform doubled;
    doubled.redMultiplier = 2;
    child->setColorTransform(doubled);  // red 0x80
    ColorTransform shifted;
    shifted.redOffset = 16;
    shifted.greenMultiplier = 0.5;
    parent->setColorTransform(shifted);  // red 0x90, green 0x20
    parent->addChild(child);
    root.addChild(parent);
    Raster r(4, 4, true, 0);
    r.draw(root);
    EXPECT_EQ(paint::hex(r.getPixel32(2, 2)), paint::hex(0xFF902040));
}

// Pixel-exact overlap of two clips: the first forced to red, the second to white by difference,
// on an opaque black raster; the overlap is exactly 0xFF00FFFF.
class PixelOverlap : public ::testing::Test {
protected:
    // The raster must start opaque black. Difference with white then turns red into 0xFF00FFFF
    // where both painted and black into white where just the second did, so the searched colour
    // marks the overlap alone. Each object's matrix is passed along to put it at its set position.
    static Rectangle overlapOf(const DisplayObject& a, const DisplayObject& b, Raster& r) {
        r.draw(a, a.matrix(), offsets(255, -255, -255, 255));
        r.draw(b, b.matrix(), offsets(255, 255, 255, 255), BlendMode::Difference);
        return r.getColorBoundsRect(0xFFFFFFFF, 0xFF00FFFF);
    }
};

TEST_F(PixelOverlap, OverlappingCirclesGiveCyanExactlyWhereBothPaint) {
    auto a = paint::circle(0, 0, 15, 0x123456);
    a->setPosition(25, 30);
    auto b = paint::circle(0, 0, 12, 0xABCDEF);
    b->setPosition(45.3, 36.7);
    Raster r(80, 60, false, 0xFF000000);
    Rectangle got = overlapOf(*a, *b, r);

    // Clear rasters are needed here, because the scan recognises paint by its alpha.
    Raster ra(80, 60, true, 0), rb(80, 60, true, 0);
    ra.draw(*a, a->matrix());
    rb.draw(*b, b->matrix());
    Rectangle expected = paintedInBoth(ra, rb);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(paint::hex(r.getPixel32(36, 33)), "FF00FFFF") << "inside both";
    EXPECT_EQ(paint::hex(r.getPixel32(15, 30)), "FFFF0000") << "only the first";
    EXPECT_EQ(paint::hex(r.getPixel32(52, 40)), "FFFFFFFF") << "only the second";
    EXPECT_EQ(paint::hex(r.getPixel32(2, 58)), "FF000000") << "neither";
}

// The centres are 16 apart on both axes, about 22.6 in a straight line, which exceeds the two
// radii's sum of 20.
TEST_F(PixelOverlap, BoxesThatOverlapWithoutPaintedPixelsGiveNothing) {
    // Two discs in opposite corners of overlapping boxes.
    auto a = paint::circle(0, 0, 10, 0xFFFFFF);
    a->setPosition(10, 10);
    auto b = paint::circle(0, 0, 10, 0xFFFFFF);
    b->setPosition(26, 26);  // boxes overlap in 16..20, the discs do not touch
    Raster r(40, 40, false, 0xFF000000);
    EXPECT_TRUE(overlapOf(*a, *b, r).isEmpty());
}
