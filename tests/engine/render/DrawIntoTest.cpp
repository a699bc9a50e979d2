#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/display/Bitmap.h"
#include "engine/render/Renderer.h"

using namespace engine;

TEST(RendererDrawInto, MatrixScalesAndMovesTheTree) {
    Container tree;
    tree.addChild(paint::rect(0, 0, 5, 5, 0x00FF00));
    Raster r(30, 30, true, 0);
    r.draw(tree, Matrix::scaling(3, 2).then(Matrix::translation(4, 6)));  // x 4..19, y 6..16
    EXPECT_EQ(r.getPixel32(4, 6), 0xFF00FF00u);
    EXPECT_EQ(r.getPixel32(18, 15), 0xFF00FF00u);
    EXPECT_EQ(r.getPixel32(19, 10), 0u);
    EXPECT_EQ(r.getPixel32(10, 16), 0u);
}

TEST(RendererDrawInto, ClipLimitsTheDrawingToRasterPixels) {
    Raster r(20, 20, true, 0xFF0000FF);
    r.draw(*paint::rect(0, 0, 20, 20, 0xFF0000), Matrix::scaling(0.5, 0.5), {}, BlendMode::Normal,
           Rectangle{2, 3, 4, 5});
    EXPECT_EQ(r.getPixel32(2, 3), 0xFFFF0000u);
    EXPECT_EQ(r.getPixel32(5, 7), 0xFFFF0000u);
    EXPECT_EQ(r.getPixel32(6, 7), 0xFF0000FFu) << "right of the clip";
    EXPECT_EQ(r.getPixel32(3, 8), 0xFF0000FFu) << "below the clip";
    EXPECT_EQ(r.getPixel32(1, 3), 0xFF0000FFu) << "left of the clip";
}

TEST(RendererDrawInto, DifferenceTwiceRestoresTheRaster) {
    Raster r(10, 10, false, 0xFF336699);
    auto s = paint::rect(0, 0, 10, 10, 0xFFFFFF);
    r.draw(*s, {}, {}, BlendMode::Difference);
    EXPECT_EQ(r.getPixel32(5, 5), 0xFFCC9966u);
    r.draw(*s, {}, {}, BlendMode::Difference);
    EXPECT_EQ(r.getPixel32(5, 5), 0xFF336699u);
}

TEST(RendererDrawInto, ARasterDrawnIntoAnotherShowsItsNewPixels) {
    auto source = std::make_shared<Raster>(4, 4, true, 0);
    Bitmap shown(source);
    Raster target(4, 4, true, 0);
    target.draw(shown);
    EXPECT_EQ(target.getPixel32(1, 1), 0u);
    source->draw(*paint::rect(0, 0, 4, 4, 0x00FFFF));
    target.draw(shown);
    EXPECT_EQ(target.getPixel32(1, 1), 0xFF00FFFFu);
}
