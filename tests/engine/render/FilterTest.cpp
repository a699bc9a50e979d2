/*
 * Draws a red square through glow, shadow, blur and colour matrix filters and checks pixels inside
 * it, just outside its edge and beyond the effect's reach. The fixture wraps the square in a
 * container, because filters set on the drawn object itself are not applied, as a later test
 * confirms. Its draw method clears and reuses one raster, so a test can try several settings in
 * turn, but must finish its checks on one result before the next draw.
 */
#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

uint32_t alphaOf(uint32_t argb) { return argb >> 24; }
uint32_t red(uint32_t argb) { return (argb >> 16) & 0xFF; }
uint32_t green(uint32_t argb) { return (argb >> 8) & 0xFF; }

// A red square at 20..40 with the filters, drawn in a 60 x 60 raster.
class Filtered : public ::testing::Test {
protected:
    // Returns the fixture's own raster, not a copy: references from earlier calls show the latest
    // drawing. The clearing step keeps an earlier effect from leaking into the next check.
    Raster& draw(FilterList filters) {
        root = std::make_shared<Container>();
        auto square = paint::rect(20, 20, 20, 20, 0xFF0000);
        square->setFilters(std::move(filters));
        root->addChild(square);
        raster.fillRect(raster.rect(), 0);
        raster.draw(*root);
        return raster;
    }
    std::shared_ptr<Container> root;
    Raster raster{60, 60, true, 0};
};

// The glow is pure green against a pure red square, so each channel tells whether a pixel came
// from the effect or from the shape.
GlowFilter glow(bool inner = false, bool knockout = false) {
    GlowFilter g;
    g.color = 0x00FF00;
    g.blurX = g.blurY = 8;
    g.strength = 2;
    g.inner = inner;
    g.knockout = knockout;
    return g;
}

}  // namespace

// The square ends at column 40, so column 41 lies just outside it, and column 50 is too far away
// for a blur of 8.
TEST_F(Filtered, OuterGlowPaintsItsColourAroundTheShapeOnly) {
    Raster& r = draw({glow()});
    uint32_t near = r.getPixel32(41, 30);
    EXPECT_GT(alphaOf(near), 64u);
    EXPECT_EQ(near & 0xFFFFFF, 0x00FF00u) << paint::hex(near);
    EXPECT_EQ(r.getPixel32(30, 30), 0xFFFF0000u) << "the shape stays on top";
    EXPECT_EQ(r.getPixel32(21, 21), 0xFFFF0000u);
    EXPECT_EQ(r.getPixel32(50, 30), 0u) << "beyond the glow's reach";
}

TEST_F(Filtered, KnockoutGlowLeavesTheShapeEmpty) {
    Raster& r = draw({glow(false, true)});
    EXPECT_EQ(r.getPixel32(30, 30), 0u);
    EXPECT_EQ(r.getPixel32(21, 30), 0u);
    EXPECT_EQ(r.getPixel32(41, 30) & 0xFFFFFF, 0x00FF00u);
    EXPECT_GT(alphaOf(r.getPixel32(41, 30)), 64u);
}

// Column 20 is the first one inside the square. It must stay opaque while red gives way to green,
// which shows that the glow is mixed over the shape without adding coverage.
TEST_F(Filtered, InnerGlowTintsTheInsideEdgeAndNothingOutside) {
    Raster& r = draw({glow(true)});
    uint32_t edge = r.getPixel32(20, 30);
    EXPECT_EQ(alphaOf(edge), 255u);
    EXPECT_GT(green(edge), 64u) << paint::hex(edge);
    EXPECT_LT(red(edge), 200u);
    EXPECT_EQ(r.getPixel32(30, 30), 0xFFFF0000u) << "the middle is out of reach";
    EXPECT_EQ(r.getPixel32(18, 30), 0u);

    Raster& knocked = draw({glow(true, true)});
    EXPECT_EQ(knocked.getPixel32(30, 30), 0u) << "knockout: only the inner glow remains";
    EXPECT_EQ(knocked.getPixel32(20, 30) & 0xFFFFFF, 0x00FF00u);
}

// Moved by 6, the shadow covers about 26..46: column 44 has shadow alone, column 30 has both
// shadow and square, and column 16 has neither.
TEST_F(Filtered, DropShadowFallsAlongItsAngle) {
    DropShadowFilter d;
    d.distance = 6;
    d.angle = 0;  // to the right
    d.blurX = d.blurY = 2;
    d.color = 0x000080;
    Raster& r = draw({d});
    EXPECT_EQ(r.getPixel32(44, 30), 0xFF000080u);
    EXPECT_EQ(r.getPixel32(16, 30), 0u);
    EXPECT_EQ(r.getPixel32(30, 30), 0xFFFF0000u);

    d.hideObject = true;
    EXPECT_EQ(draw({d}).getPixel32(30, 30), 0xFF000080u) << "hidden object: the shadow shows through";
    d.hideObject = false;
    // The shape now cuts its own area out of the shadow too, so the middle is empty while column
    // 44 keeps its colour.
    d.knockout = true;
    EXPECT_EQ(draw({d}).getPixel32(30, 30), 0u);
    EXPECT_EQ(raster.getPixel32(44, 30), 0xFF000080u);
}

// A blur spreads half of the edge's coverage outwards, so the alpha at column 20 falls to about
// 128. The middle, ten pixels from the edges, keeps its full value.
TEST_F(Filtered, BlurSoftensTheEdges) {
    BlurFilter b;
    b.blurX = b.blurY = 8;
    b.quality = 2;
    Raster& r = draw({b});
    EXPECT_NEAR(int(alphaOf(r.getPixel32(20, 30))), 128, 24);
    EXPECT_GT(alphaOf(r.getPixel32(17, 30)), 0u);
    EXPECT_EQ(r.getPixel32(30, 30), 0xFFFF0000u);
    EXPECT_EQ(r.getPixel32(10, 30), 0u);
}

TEST_F(Filtered, ColorMatrixRemapsChannels) {
    ColorMatrixFilter m;
    // Each row of five computes one output channel from red, green, blue, alpha and a constant.
    // Red 0xFF0000 gives red 0, green 0 + 32 = 0x20 and blue 0xFF, with alpha unchanged.
    m.matrix = {0, 0, 1, 0, 0,  0, 1, 0, 0, 32,  1, 0, 0, 0, 0,  0, 0, 0, 1, 0};  // swap red and blue, green + 32
    Raster& r = draw({m});
    EXPECT_EQ(r.getPixel32(30, 30), 0xFF0020FFu);
    EXPECT_EQ(r.getPixel32(10, 10), 0u) << "unpainted pixels stay clear";
}

// In the opposite order the square would turn blue first and the glow would stay green at column
// 41.
TEST_F(Filtered, FiltersApplyInOrder) {
    ColorMatrixFilter toBlue;
    toBlue.matrix = {0, 0, 0, 0, 0,  0, 0, 0, 0, 0,  1, 0, 0, 0, 0,  0, 0, 0, 1, 0};
    Raster& r = draw({glow(), toBlue});  // the green glow has no red, so it turns black
    EXPECT_EQ(r.getPixel32(30, 30), 0xFF0000FFu);
    EXPECT_EQ(r.getPixel32(41, 30) & 0xFFFFFF, 0u);
    EXPECT_GT(alphaOf(r.getPixel32(41, 30)), 0u);
}

// Column 22 is two pixels past the square's right edge, where the glow would show if it were
// applied.
TEST(RendererFilters, TheDrawnObjectsOwnFiltersDoNotApply) {
    auto square = paint::rect(10, 10, 10, 10, 0xFF0000);
    GlowFilter g;
    square->setFilters({g});
    Raster r(30, 30, true, 0);
    r.draw(*square);
    EXPECT_EQ(r.getPixel32(22, 15), 0u);
}

TEST(RendererFilters, BlurSizesAreStagePixels) {
    // The same stage at twice the size glows twice as far in device pixels.
    auto reach = [](double scale) {
        Stage stage(40, 40);
        auto square = paint::rect(10, 10, 10, 10, 0xFF0000);
        GlowFilter g;
        g.blurX = g.blurY = 8;
        g.strength = 4;
        square->setFilters({g});
        stage.addChild(square);
        int size = int(40 * scale);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(s);
        Renderer::render(cr, stage, Matrix::scaling(scale, scale));
        cairo_destroy(cr);
        cairo_surface_flush(s);
        int y = int(15 * scale), edge = int(20 * scale), far = edge;
        auto row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
        while (far < size && (row[far] >> 24)) ++far;
        cairo_surface_destroy(s);
        return far - edge;
    };
    int one = reach(1), two = reach(2);
    // The minimum reach keeps the comparison from passing with no glow at all; the slack of one
    // pixel allows for rounding at the faint end.
    EXPECT_GE(one, 3);
    EXPECT_NEAR(two, 2 * one, 1);
}
