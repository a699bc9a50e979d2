#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Paint.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/ArtCache.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenPainter.h"
#include "engine/render/SvgArt.h"

using namespace engine;

namespace {

constexpr int kWidth = 300, kHeight = 180;  // the stage is 200 x 120, drawn at 1.5

// A small stage with one of everything that paints, on a screen that keeps its picture.
struct Scene {
    Stage stage{200, 120};
    ContainerPtr group = std::make_shared<Container>();
    std::shared_ptr<Shape> square = paint::rect(10, 10, 30, 30, 0xE05080);
    std::shared_ptr<Shape> disc = paint::circle(60, 30, 14, 0x40A0E0);
    std::shared_ptr<Shape> glowing = paint::rect(100, 12, 20, 20, 0x60C060);
    ContainerPtr masked = std::make_shared<Container>();
    std::shared_ptr<Shape> mask = paint::circle(150, 80, 12, 0x000000);
    std::shared_ptr<Raster> pixels = std::make_shared<Raster>(16, 16, true, 0xFF8040C0);
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(pixels);
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<SvgArt> art = std::make_shared<SvgArt>(paint::path("shapes.svg"));
    ScreenPainter painter;
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);

    Scene() {
        stage.addChild(paint::rect(0, 0, 200, 120, 0xFFF0E0));
        art->setPosition(120, 40);
        art->setScale(0.4);
        stage.addChild(art);
        group->addChild(square);
        group->addChild(disc);
        stage.addChild(group);
        GlowFilter glow;
        glow.color = 0xFF00FF;
        glowing->setFilters({glow});
        stage.addChild(glowing);
        masked->addChild(paint::rect(130, 60, 50, 40, 0x303060));
        masked->setMask(mask);
        stage.addChild(masked);
        stage.addChild(mask);
        bitmap->setPosition(20, 80);
        stage.addChild(bitmap);
        text->setPosition(60, 70);
        text->setText("Hello");
        stage.addChild(text);
        paint();
    }
    ~Scene() { cairo_surface_destroy(screen); }

    std::vector<PixelBox> paint() {
        return painter.paint(screen, stage, Matrix::scaling(1.5, 1.5), 0xFFFFFFFF);
    }
    // The picture a whole redraw gives; the painter's checking compares the same way.
    size_t missesOnCheckedPaint() {
        painter.setChecking(true);
        paint();
        return painter.misses();
    }
};

long long area(const std::vector<PixelBox>& boxes) {
    long long sum = 0;
    for (auto& b : boxes) sum += (long long)b.width * b.height;
    return sum;
}

struct Change {
    std::string name;
    std::function<void(Scene&)> apply;
};

const std::vector<Change> kChanges = {
    {"a shape moves", [](Scene& s) { s.square->setX(24); }},
    {"a drawing is redrawn", [](Scene& s) {
         s.disc->graphics().clear();
         s.disc->graphics().beginFill(0x00FF00);
         s.disc->graphics().drawRect(50, 20, 12, 12);
         s.disc->graphics().endFill();
     }},
    {"a shape fades", [](Scene& s) { s.square->setAlpha(0.4); }},
    {"a group is tinted", [](Scene& s) {
         ColorTransform tint;
         tint.redMultiplier = 0.2;
         s.group->setColorTransform(tint);
     }},
    {"a child arrives", [](Scene& s) { s.group->addChild(paint::rect(30, 30, 10, 10, 0x000000)); }},
    {"a child leaves", [](Scene& s) { s.group->removeChild(*s.disc); }},
    {"two overlapping children swap places", [](Scene& s) {
         s.disc->setX(-30);  // over the square
         s.paint();
         s.group->setChildIndex(*s.disc, 0);
     }},
    {"a shape is hidden", [](Scene& s) { s.disc->setVisible(false); }},
    {"a glow grows", [](Scene& s) {
         GlowFilter glow;
         glow.color = 0xFF00FF;
         glow.blurX = glow.blurY = 16;
         s.glowing->setFilters({glow});
     }},
    {"a glowing shape moves", [](Scene& s) { s.glowing->setY(40); }},
    {"a mask moves", [](Scene& s) { s.mask->setX(-14); }},
    {"pixels are written", [](Scene& s) { s.pixels->fillRect({4, 4, 8, 8}, 0xFF00FF00); }},
    {"a bitmap gets another raster", [](Scene& s) { s.bitmap->setRaster(std::make_shared<Raster>(16, 16, true, 0xFF2020FF)); }},
    {"a text changes", [](Scene& s) { s.text->setText("Hello there"); }},
    {"a text is recoloured", [](Scene& s) { s.text->setTextColor(0xFF0000); }},
    {"art moves by part of a pixel", [](Scene& s) { s.art->setX(120.3); }},
    {"art is scaled", [](Scene& s) { s.art->setScale(0.55); }},
};

}  // namespace

TEST(ScreenPainter, EachChangeIsRedrawnAsAWholeRedrawWouldShowIt) {
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.name);
        Scene scene;
        change.apply(scene);
        EXPECT_EQ(scene.missesOnCheckedPaint(), 0u);
        // Checked again a frame later, when art that held still has its exact raster.
        EXPECT_EQ(scene.missesOnCheckedPaint(), 0u);
    }
}

TEST(ScreenPainter, BandsDrawnSideBySideShowWhatAWholeRedrawShows) {
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.name);
        Scene scene;
        scene.painter.bands().setBands(4, 64);
        scene.painter.redrawAll();
        EXPECT_EQ(scene.missesOnCheckedPaint(), 0u) << "the whole screen in bands";
        EXPECT_EQ(scene.painter.lastBands(), 4u);
        change.apply(scene);
        EXPECT_EQ(scene.missesOnCheckedPaint(), 0u);
        EXPECT_GT(scene.painter.lastBands(), 1u);
        EXPECT_EQ(scene.missesOnCheckedPaint(), 0u);
    }
}

TEST(ScreenPainter, BigArtSeenFirstIsDrawnFromItsVectorUntilTheWorkerHasMadeIt) {
    Scene scene;
    ArtCache& cache = scene.stage.artCache();
    size_t madeBefore = cache.rasterisations();
    auto big = std::make_shared<SvgArt>(paint::path("flower.svg"));
    big->setScale(4);
    scene.stage.addChild(big);
    EXPECT_EQ(scene.missesOnCheckedPaint(), 0u);
    EXPECT_EQ(cache.rasterisations(), madeBefore) << "made on the frame";
    Rectangle ink = big->getBounds(&scene.stage);
    Point middle{(ink.x + ink.width / 2) * 1.5, (ink.y + ink.height / 2) * 1.5};
    auto at = [&](Point p) {
        cairo_surface_flush(scene.screen);
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(scene.screen) +
                                                 int(p.y) * cairo_image_surface_get_stride(scene.screen))[int(p.x)];
    };
    uint32_t drawn = at(middle);
    cache.finishWarming();
    EXPECT_EQ(scene.missesOnCheckedPaint(), 0u) << "the raster made on the worker replaces the vector";
    EXPECT_EQ(cache.rasterisations(), madeBefore);
    EXPECT_EQ(at(middle), drawn);
}

TEST(ScreenPainter, RedrawsOnlyWhereSomethingChanged) {
    Scene scene;
    scene.paint();  // the art, held still for two frames, gets its exact raster
    EXPECT_TRUE(scene.paint().empty()) << "a still scene is redrawn";

    scene.square->setX(12);
    auto boxes = scene.paint();
    ASSERT_FALSE(boxes.empty());
    // The square's old and new places at 1.5, with a little room for edges: far less than the screen.
    EXPECT_LT(area(boxes), 60 * 60);
    for (auto& b : boxes) {
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.right(), 80);
    }
}

TEST(ScreenPainter, ANewOrResizedTargetIsDrawnWhole) {
    Scene scene;
    cairo_surface_t* other = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 120);
    auto boxes = scene.painter.paint(other, scene.stage, Matrix{}, 0xFFFFFFFF);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (PixelBox{0, 0, 200, 120}));
    cairo_surface_destroy(other);

    scene.painter.redrawAll();
    boxes = scene.paint();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (PixelBox{0, 0, kWidth, kHeight}));
}

TEST(ScreenPainter, CheckingReportsAChangeTheTrackerCannotSee) {
    Scene scene;
    // Pixels written behind the raster's back (no markDirty) are invisible to any redraw but a whole one.
    reinterpret_cast<uint32_t*>(scene.pixels->data())[0] = 0xFF000000;
    EXPECT_EQ(scene.missesOnCheckedPaint(), 1u);
}

namespace {

// The whole screen drawn afresh, without any picture of a layer.
std::vector<uint32_t> wholeRedraw(Stage& stage) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    Renderer::render(cr, stage, Matrix::scaling(1.5, 1.5));
    cairo_destroy(cr);
    cairo_surface_flush(s);
    auto data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
    std::vector<uint32_t> pixels(data, data + kWidth * kHeight);
    cairo_surface_destroy(s);
    return pixels;
}

// How many pixels differ from `expected` by more than rounding, and the largest difference.
std::pair<long, int> strayPixels(cairo_surface_t* screen, const std::vector<uint32_t>& expected) {
    auto data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(screen));
    long stray = 0;
    int furthest = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        int levels = 0;
        for (int shift = 0; shift < 32; shift += 8)
            levels = std::max(levels, std::abs(int((data[i] >> shift) & 0xFF) - int((expected[i] >> shift) & 0xFF)));
        stray += levels > ScreenPainter::kRoundingLevels;
        furthest = std::max(furthest, levels);
    }
    return {stray, furthest};
}

int largestDifference(cairo_surface_t* screen, const std::vector<uint32_t>& expected) {
    return strayPixels(screen, expected).second;
}

}  // namespace

TEST(ScreenPainter, ALayerThatOnlyMovesIsDrawnFromAPictureOfIt) {
    // On one thread, and with the screen and the picture drawn in bands side by side.
    for (size_t bands : {1, 4}) {
        SCOPED_TRACE(bands);
        Scene scene;
        scene.painter.bands().setBands(bands, 64);
        auto layer = std::make_shared<Container>();
        for (int i = 0; i < 6; ++i) layer->addChild(paint::rect(20 + 25 * i, 20, 20, 70, 0x204080 + 0x200000 * i));
        scene.stage.addChild(layer);
        scene.paint();
        scene.paint();
        EXPECT_EQ(scene.painter.layersFromPictures(), 0u) << "a layer at rest";

        // Moved by whole pixels, a few frames in a row, the picture shows what drawing its pieces
        // would.
        for (int move = 1; move <= DamageTracker::kMovesBeforePicture + 1; ++move) {
            layer->setX(10 * move);  // 15 device pixels a move
            scene.paint();
            EXPECT_EQ(scene.painter.layersFromPictures(), move >= DamageTracker::kMovesBeforePicture ? 1u : 0u) << move;
            EXPECT_LE(largestDifference(scene.screen, wholeRedraw(scene.stage)), ScreenPainter::kRoundingLevels) << move;
        }
        // A change inside it: its pieces are drawn again.
        layer->getChildAt(0)->setY(30);
        layer->setX(30);
        scene.paint();
        EXPECT_EQ(scene.painter.layersFromPictures(), 0u);
        // At rest again, the screen is what a whole redraw gives, but for edge pixels of the boxes
        // redrawn, which may round a little further (a disc's edge beside the layer).
        layer->setScale(1.2);
        scene.paint();
        scene.paint();
        EXPECT_EQ(scene.painter.layersFromPictures(), 0u);
        auto [stray, furthest] = strayPixels(scene.screen, wholeRedraw(scene.stage));
        EXPECT_LE(stray, ScreenPainter::kStrayPixels);
        EXPECT_LE(furthest, ScreenPainter::kStrayLevels);

        // A piece that blends with what lies beneath the layer keeps the layer drawn piece by piece.
        layer->getChildAt(1)->setBlendMode(BlendMode::Multiply);
        scene.paint();
        layer->setX(40);
        scene.paint();
        EXPECT_EQ(scene.painter.layersFromPictures(), 0u);
        EXPECT_LE(largestDifference(scene.screen, wholeRedraw(scene.stage)), ScreenPainter::kRoundingLevels);
    }
}
