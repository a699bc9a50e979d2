/*
 * Draws small trees of solid rectangles and reads single pixels back to check placement, alpha,
 * visibility and masks. The matrix given to a draw takes the place of the top object's own
 * placement, while the objects below it keep theirs. Most tests go through a Raster; the two that
 * need a cairo context of their own render to an image surface and read it with pixelOf. Sample
 * points lie close to the expected edges, so changing a size or a position means working the
 * points out again.
 */
#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

uint32_t pixelOf(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    // The stride counts bytes, so the row is found before the cast and x then counts 32-bit
    // pixels. Cairo stores colour multiplied by alpha; the tests here compare only opaque white
    // and empty, which read the same either way. Coordinates are not checked against the surface.
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
}

}  // namespace

TEST(RendererTransform, ChildrenUseTheirOwnPlacementUnderTheTopMatrix) {
    Container root;
    auto box = paint::rect(0, 0, 10, 10, 0x00FF00);
    box->setPosition(20, 5);
    box->setScaleX(2);  // covers x 20..40, y 5..15 in root space
    root.addChild(box);
    Raster r(60, 40, true, 0);
    r.draw(root, Matrix::translation(3, 4));  // root moved by (3, 4)
    // Moved by (3, 4), the box covers x 23..43 and y 9..19, so this is its first pixel and (42,
    // 18) its last.
    EXPECT_EQ(r.getPixel32(23, 9), 0xFF00FF00u);
    EXPECT_EQ(r.getPixel32(42, 18), 0xFF00FF00u);
    EXPECT_EQ(r.getPixel32(44, 18), 0u) << "scaled width ends at x 43";
    EXPECT_EQ(r.getPixel32(22, 9), 0u);
    EXPECT_EQ(r.getPixel32(30, 8), 0u) << "top edge at y 9";
}

TEST(RendererTransform, TheTopObjectsOwnPlacementIsReplacedByTheMatrix) {
    auto s = paint::rect(0, 0, 4, 4, 0xFF0000);
    s->setPosition(50, 50);
    s->setRotation(45);
    Raster r(10, 10, true, 0);
    // No matrix means identity. Had the position of (50, 50) been used, the square would lie
    // wholly outside this 10 x 10 raster.
    r.draw(*s);
    EXPECT_EQ(r.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(r.getPixel32(5, 5), 0u);
}

TEST(RendererTransform, RotationTurnsAboutTheObjectOrigin) {
    Container root;
    auto bar = paint::rect(0, 0, 20, 4, 0x0000FF);
    bar->setPosition(10, 10);
    bar->setRotation(90);  // now spans x 6..10, y 10..30
    root.addChild(bar);
    Raster r(40, 40, true, 0);
    r.draw(root);
    EXPECT_EQ(r.getPixel32(8, 25), 0xFF0000FFu);
    // Painted only if the rotation were ignored, as the bar would then cover x 10..30 and y
    // 10..14. The next point lies just right of the turned bar.
    EXPECT_EQ(r.getPixel32(15, 11), 0u);
    EXPECT_EQ(r.getPixel32(11, 25), 0u);
}

TEST(RendererTransform, StageIsStretchedToTheWindow) {
    Stage stage;
    stage.addChild(paint::rect(100, 100, 200, 100, 0xFFFFFF));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 384);
    cairo_t* cr = cairo_create(s);
    // Both factors are 0.5, so the rectangle at 100..300 by 100..200 lands on x 50..150 and y
    // 50..100.
    Renderer::render(cr, stage, Matrix::scaling(640.0 / 1280, 384.0 / 768));
    cairo_destroy(cr);
    EXPECT_EQ(pixelOf(s, 51, 51), 0xFFFFFFFFu);
    EXPECT_EQ(pixelOf(s, 149, 74), 0xFFFFFFFFu);
    EXPECT_EQ(pixelOf(s, 151, 74), 0u);
    EXPECT_EQ(pixelOf(s, 49, 60), 0u);
    cairo_surface_destroy(s);
}

TEST(RendererTransform, RenderKeepsTheContextsOwnMatrixAndClip) {
    Container root;
    root.addChild(paint::rect(0, 0, 10, 10, 0xFFFFFF));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, 20, 20);
    // The clip is set after the translate, so it covers device x 20..25 and y 20..30. The box
    // reaches x 30, which puts (27, 25) inside the box but outside the clip.
    cairo_rectangle(cr, 0, 0, 5, 10);
    cairo_clip(cr);
    Renderer::render(cr, root);
    cairo_destroy(cr);
    EXPECT_EQ(pixelOf(s, 22, 25), 0xFFFFFFFFu);
    EXPECT_EQ(pixelOf(s, 27, 25), 0u) << "clipped";
    EXPECT_EQ(pixelOf(s, 5, 5), 0u);
    cairo_surface_destroy(s);
}

TEST(RendererAlpha, ContainerAlphaFadesItsChildrenAsOneGroup) {
    Container root;
    auto group = std::make_shared<Container>();
    group->addChild(paint::rect(0, 0, 20, 10, 0xFF0000));
    group->addChild(paint::rect(10, 0, 20, 10, 0xFF0000));  // overlaps x 10..20
    group->setAlpha(0.5);
    root.addChild(group);
    Raster r(40, 10, true, 0);
    r.draw(root);
    uint32_t single = r.getPixel32(5, 5), overlap = r.getPixel32(15, 5);
    // Half of 255 is 127.5, hence the tolerance of one. Fading each child by itself would leave
    // the overlap at 0.75, about 191.
    EXPECT_NEAR(int(single >> 24), 128, 1);
    EXPECT_EQ(overlap, single) << "the overlap must not be painted twice at half alpha";
    // getPixel32 gives the colour without alpha multiplied in, so red stays at 0xFF although the
    // pixel is half transparent.
    EXPECT_EQ(single & 0xFFFFFF, 0xFF0000u);
}

TEST(RendererAlpha, NestedAlphasMultiply) {
    Container root;
    auto outer = std::make_shared<Container>();
    auto inner = paint::rect(0, 0, 10, 10, 0xFFFFFF);
    inner->setAlpha(0.5);
    outer->addChild(inner);
    outer->setAlpha(0.5);
    root.addChild(outer);
    Raster r(10, 10, true, 0);
    r.draw(root);
    // 0.5 * 0.5 * 255 is about 64; applying only one of the two alphas would give about 128.
    EXPECT_NEAR(int(r.getPixel32(5, 5) >> 24), 64, 1);
}

TEST(RendererAlpha, TopLevelColorTransformAlphaApplies) {
    auto s = paint::rect(0, 0, 10, 10, 0x00FF00);
    Raster r(10, 10, true, 0);
    r.draw(*s, {}, ColorTransform::alpha(0.25));
    EXPECT_NEAR(int(r.getPixel32(5, 5) >> 24), 64, 1);
}

TEST(RendererVisibility, InvisibleChildrenAndMasksAreNotDrawnButAnInvisibleTopIs) {
    Container root;
    auto hidden = paint::rect(0, 0, 10, 10, 0xFF0000);
    hidden->setVisible(false);
    auto maskShape = paint::rect(10, 0, 10, 10, 0x00FF00);
    auto masked = paint::rect(20, 0, 10, 10, 0x0000FF);
    // The mask covers x 10..20 and the masked square x 20..30. They share no pixel, so nothing of
    // the square may remain. The mask is also a child of the root, and must still not be painted
    // as one.
    masked->setMask(maskShape);
    root.addChild(hidden);
    root.addChild(maskShape);
    root.addChild(masked);
    Raster r(30, 10, true, 0);
    r.draw(root);
    EXPECT_EQ(r.getPixel32(5, 5), 0u) << "invisible";
    EXPECT_EQ(r.getPixel32(15, 5), 0u) << "a mask is not drawn";
    EXPECT_EQ(r.getPixel32(25, 5), 0u) << "masked outside its mask";

    // A tracking drawing kept invisible on stage is still measured by drawing it directly.
    Raster direct(10, 10, true, 0);
    // Visibility counts for an object met as a child, not for the one the draw starts from.
    direct.draw(*hidden);
    EXPECT_EQ(direct.getPixel32(5, 5), 0xFFFF0000u);
}

TEST(RendererVisibility, ZeroScaleAndZeroAlphaDrawNothingAndDoNotBreakTheFrame) {
    Container root;
    auto flat = paint::rect(0, 0, 10, 10, 0xFF0000);
    // A scale of zero has no inverse, and cairo puts a context given such a matrix into an error
    // state in which later drawing does nothing. The green square is added last to show that the
    // context still works.
    flat->setScaleX(0);
    auto clear = paint::rect(0, 0, 10, 10, 0xFF0000);
    clear->setAlpha(0);
    root.addChild(flat);
    root.addChild(clear);
    root.addChild(paint::rect(5, 5, 5, 5, 0x00FF00));  // drawn after them
    Raster r(10, 10, true, 0);
    r.draw(root);
    EXPECT_EQ(r.getPixel32(2, 2), 0u);
    EXPECT_EQ(r.getPixel32(7, 7), 0xFF00FF00u);
}
