/*
 * Covers drawing a display object into a raster: placement by matrix, clipping, blending with
 * existing pixels, and bitmaps whose source changes between draws. The last test compares a shrunk
 * bitmap, pixel by pixel, with a reference made directly in Cairo with its good filter. It does so
 * for drawing into a raster and for rendering to a surface, using the striped source and the two
 * pixel-reading helpers above it.
 */
#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/display/Bitmap.h"
#include "engine/render/Renderer.h"

using namespace engine;

// Scaling comes before the move: x runs from 0 * 3 + 4 = 4 to 5 * 3 + 4 = 19. The samples sit on
// the first and last painted pixels and just past the right and bottom edges.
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

// The clip is not scaled by the matrix. It covers columns 2..5 and rows 3..7 as given; halved, it
// would end before column 5 and the second check would fail.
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

// Difference with white inverts a channel, 0xFF - 0x33 = 0xCC, and inverting again gives 0x33 back
// without rounding loss.
TEST(RendererDrawInto, DifferenceTwiceRestoresTheRaster) {
    Raster r(10, 10, false, 0xFF336699);
    auto s = paint::rect(0, 0, 10, 10, 0xFFFFFF);
    r.draw(*s, {}, {}, BlendMode::Difference);
    EXPECT_EQ(r.getPixel32(5, 5), 0xFFCC9966u);
    r.draw(*s, {}, {}, BlendMode::Difference);
    EXPECT_EQ(r.getPixel32(5, 5), 0xFF336699u);
}

// The first draw happens while the source is still clear. Pixels remembered from that draw would
// leave the target empty after the source is painted.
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

namespace {

// A striped raster (stripes a pixel wide shrink differently under each filter).
std::shared_ptr<Raster> stripes() {
    auto r = std::make_shared<Raster>(64, 64, true, 0xFFFFFFFF);
    // Even columns turn blue and odd ones stay white, so neighbouring pixels differ across the
    // whole width and a change of filter alters the averages.
    for (int x = 0; x < 64; x += 2) r->fillRect({double(x), 0, 1, 64}, 0xFF202080);
    return r;
}

// The bitmap's pixels shrunk by `scale` with Cairo's good filter, as the program reads them back.
std::vector<uint32_t> shrunkWell(Raster& source, double scale) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source.surface(), 0, 0);
    // The filter belongs to the pattern that is the current source, so it can be set only after
    // the source surface has been chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, 64, 64);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    auto data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    // Copies the pixels out, because destroying the surface frees the memory that data points to.
    // Reading 64 * 64 values in one run works as ARGB32 rows of 64 pixels have no padding.
    std::vector<uint32_t> pixels(data, data + 64 * 64);
    cairo_surface_destroy(s);
    return pixels;
}

// Expects a 64 x 64 ARGB32 surface, which stays owned by the caller.
std::vector<uint32_t> pixelsOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    auto data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    return {data, data + 64 * 64};
}

}  // namespace

TEST(RendererDrawInto, ASmoothedBitmapShrunkIsFilteredWellWhereverItIsReadBackOrShrunkFar) {
    auto source = stripes();
    Bitmap shown(source);
    // The two scales lie on either side of one half, and a raster must get the good filter at
    // both.
    for (double scale : {0.8, 0.3}) {
        SCOPED_TRACE(scale);
        Raster into(64, 64, true, 0);
        into.draw(shown, Matrix::scaling(scale, scale));
        cairo_surface_flush(into.surface());
        EXPECT_EQ(pixelsOf(into.surface()), shrunkWell(*source, scale)) << "read back";
    }
    // On screen a bitmap shrunk by more than half keeps the good filter; shrunk less, it may be
    // resampled more cheaply while it goes by.
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(screen);
    // Just 0.3 is compared here, since the exact result is promised on screen only below one half.
    Renderer::render(cr, shown, Matrix::scaling(0.3, 0.3));
    cairo_destroy(cr);
    EXPECT_EQ(pixelsOf(screen), shrunkWell(*source, 0.3)) << "on screen";
    cairo_surface_destroy(screen);
}
