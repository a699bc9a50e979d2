/*
 * Draws small rectangles with each blend mode in a table and reads single pixels back to check the
 * mixed colour. The table feeds two parameterised tests that must agree along two routes: a child
 * blended inside a tree, and an object drawn straight onto a raster's existing pixels. The erase
 * tests then put an eraser inside a layer, inside a faded group, on a Cairo surface and on
 * rasters, to pin down which pixels an erase may remove.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Paint.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

struct BlendCase {
    BlendMode mode;
    const char* name;
    uint32_t expected;  // 0x804020 under 0x40C0FF
    int tolerance;      // per channel, for the modes that divide
};

// Worked per channel for 0x40C0FF on top of 0x804020: difference gives red |0x80 - 0x40| = 0x40,
// multiply gives red 128 * 64 / 255 = 32 (0x20), screen gives red 128 + 64 - 32 = 160 (0xA0), and
// add clamps green 0x40 + 0xC0 to 0xFF. The names end up in the test names, so they must stay
// unique and alphanumeric.
const BlendCase kBlends[] = {
    {BlendMode::Normal, "normal", 0xFF40C0FF, 0},       {BlendMode::Layer, "layer", 0xFF40C0FF, 0},
    {BlendMode::Difference, "difference", 0xFF4080DF, 0}, {BlendMode::Multiply, "multiply", 0xFF203020, 1},
    {BlendMode::Screen, "screen", 0xFFA0D0FF, 1},       {BlendMode::Add, "add", 0xFFC0FFFF, 0},
};

// Compares the four bytes one at a time, alpha included. Each byte becomes an int before the
// subtraction, because unsigned values would wrap: 0x1F - 0x20 has to give -1 for the absolute
// value to be 1.
void expectNear(uint32_t got, uint32_t want, int tolerance, const char* what) {
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_LE(std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)), tolerance)
            << what << ": got " << paint::hex(got) << ", want " << paint::hex(want);
}

}  // namespace

class BlendModes : public ::testing::TestWithParam<BlendCase> {};

// Column 2 lies under both rectangles and column 7 under the lower one alone, so the second check
// catches a blend that spills past the top object's five columns.
TEST_P(BlendModes, ChildBlendsWithWhatIsBeneathIt) {
    Container root;
    root.addChild(paint::rect(0, 0, 10, 10, 0x804020));
    auto top = paint::rect(0, 0, 5, 10, 0x40C0FF);
    top->setBlendMode(GetParam().mode);
    root.addChild(top);
    Raster r(10, 10, true, 0);
    r.draw(root);
    expectNear(r.getPixel32(2, 5), GetParam().expected, GetParam().tolerance, GetParam().name);
    EXPECT_EQ(r.getPixel32(7, 5), 0xFF804020u) << "outside the blended object";
}

TEST_P(BlendModes, DrawIntoBlendsWithTheRastersPixels) {
    Raster r(10, 10, true, 0xFF804020);
    // The mode arrives as an argument while the shape's own blend mode is left unset, so this
    // argument decides the result.
    r.draw(*paint::rect(0, 0, 5, 10, 0x40C0FF), {}, {}, GetParam().mode);
    expectNear(r.getPixel32(2, 5), GetParam().expected, GetParam().tolerance, GetParam().name);
    EXPECT_EQ(r.getPixel32(7, 5), 0xFF804020u);
}

INSTANTIATE_TEST_SUITE_P(All, BlendModes, ::testing::ValuesIn(kBlends),
                         [](const auto& info) { return std::string(info.param.name); });

class Erasing : public ::testing::Test {
protected:
    // The shape spans x to x + w. Its white fill would show in the checked pixels if the erase
    // were painted as an ordinary colour.
    static std::shared_ptr<Shape> eraser(double x, double w) {
        auto e = paint::rect(x, 0, w, 10, 0xFFFFFF);
        e->setBlendMode(BlendMode::Erase);
        return e;
    }
};

// The eraser covers 5..25 and the red 0..20, so column 2 keeps its red, column 10 loses it, and
// column 22 has nothing but the blue from outside the layer beneath the eraser.
TEST_F(Erasing, EraseRemovesOnlyInsideItsLayerAncestor) {
    Container root;
    root.addChild(paint::rect(0, 0, 30, 10, 0x0000FF));  // beneath the layer
    auto layer = std::make_shared<Container>();
    layer->setBlendMode(BlendMode::Layer);
    layer->addChild(paint::rect(0, 0, 20, 10, 0xFF0000));
    layer->addChild(eraser(5, 20));  // reaches past the layer's red into blue
    root.addChild(layer);
    Raster r(30, 10, true, 0);
    r.draw(root);
    EXPECT_EQ(r.getPixel32(2, 5), 0xFFFF0000u) << "layer pixels outside the eraser stay";
    EXPECT_EQ(r.getPixel32(10, 5), 0xFF0000FFu) << "erased layer pixels show what is beneath";
    EXPECT_EQ(r.getPixel32(22, 5), 0xFF0000FFu) << "pixels under the layer are never erased";
}

TEST_F(Erasing, EraseReachesTheLayerThroughGroupsOnTheWay) {
    Container root;
    auto layer = std::make_shared<Container>();
    layer->setBlendMode(BlendMode::Layer);
    layer->addChild(paint::rect(0, 0, 20, 10, 0xFF0000));
    auto faded = std::make_shared<Container>();
    faded->setAlpha(0.5);  // its own group
    faded->addChild(eraser(0, 10));
    layer->addChild(faded);
    root.addChild(layer);
    Raster r(20, 10, true, 0);
    r.draw(root);
    EXPECT_NEAR(int(r.getPixel32(5, 5) >> 24), 128, 2) << "half-strength erase of the layer's red";
    EXPECT_EQ(r.getPixel32(15, 5), 0xFFFF0000u);
}

TEST_F(Erasing, WithoutALayerNothingIsErasedOnScreen) {
    Container root;
    root.addChild(paint::rect(0, 0, 10, 10, 0xFF0000));
    root.addChild(eraser(0, 5));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(s);
    Renderer::render(cr, root);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    // The stride counts bytes, so the row offset is added to the byte pointer before the cast to
    // 32-bit pixels.
    auto row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + 5 * cairo_image_surface_get_stride(s));
    EXPECT_EQ(row[2], 0xFFFF0000u) << "under the eraser";
    cairo_surface_destroy(s);
}

// Both steps share one raster: column 7 has to survive the first erase so that the second, made by
// a tree's child, has red left to remove.
TEST_F(Erasing, DrawIntoAnEraseRemovesTheRastersPixels) {
    Raster r(10, 10, true, 0xFFFF0000);
    r.draw(*eraser(0, 5), {}, {}, BlendMode::Erase);
    EXPECT_EQ(r.getPixel32(2, 5), 0u);
    EXPECT_EQ(r.getPixel32(7, 5), 0xFFFF0000u);

    // An erasing child without a layer ancestor erases the raster too.
    Container tree;
    tree.addChild(eraser(5, 5));
    r.draw(tree);
    EXPECT_EQ(r.getPixel32(7, 5), 0u);
}

// Without an alpha channel an erased pixel cannot become 0; it loses its colour and reads back as
// opaque black.
TEST_F(Erasing, AnOpaqueRasterStaysOpaque) {
    Raster r(10, 10, false, 0xFFFF0000);
    r.draw(*eraser(0, 5), {}, {}, BlendMode::Erase);
    EXPECT_EQ(r.getPixel32(2, 5), 0xFF000000u);
    EXPECT_EQ(r.getPixel32(7, 5), 0xFFFF0000u);
}
