#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>

#include "Paint.h"
#include "engine/display/Raster.h"
#include "engine/display/Stage.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SvgArt.h"

using namespace engine;

namespace {

const std::string kShapes = paint::path("shapes.svg");

// A screen of its own: frames drawn as the window draws them, one per call, 33 ms apart.
class Screen {
public:
    Screen() : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 240)) {}
    ~Screen() { cairo_surface_destroy(surface_); }

    void frame(const DisplayObject& art, const Matrix& m) {
        art.stage()->artCache().beginFrame(nowMs_ += 33);
        cairo_t* cr = cairo_create(surface_);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        Renderer::render(cr, art, m);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    uint32_t pixel(int x, int y) const {
        auto row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                     y * cairo_image_surface_get_stride(surface_));
        return row[x];
    }

private:
    cairo_surface_t* surface_;
    double nowMs_ = 0;
};

// The art on a stage of its own, drawn with that stage's cache.
class ArtCacheFrames : public ::testing::Test {
protected:
    ArtCacheFrames() { stage->addChild(art); }
    size_t made() const { return cache.rasterisations(); }
    StagePtr stage = std::make_shared<Stage>();
    std::shared_ptr<SvgArt> art = std::make_shared<SvgArt>(kShapes);
    ArtCache& cache = stage->artCache();
};

}  // namespace

// A zoom asks for a new scale every frame: it is served from the raster it has, and the exact
// raster is made only once the scale holds.
TEST_F(ArtCacheFrames, AMovingScaleIsServedFromTheNearestRasterUntilItHolds) {
    Screen screen;
    screen.frame(*art, Matrix::scaling(1, 1));
    size_t first = made();
    for (double s = 1.01; s < 1.3; s += 0.02) screen.frame(*art, Matrix::scaling(s, s));
    EXPECT_EQ(made(), first) << "nothing is rasterised while the scale moves";
    screen.frame(*art, Matrix::scaling(1.3, 1.3));
    EXPECT_EQ(made(), first) << "one frame at a scale is not yet holding";
    screen.frame(*art, Matrix::scaling(1.3, 1.3));
    EXPECT_EQ(made(), first + 1) << "the second frame at the same scale makes its raster";
    screen.frame(*art, Matrix::scaling(1.3, 1.3));
    EXPECT_EQ(made(), first + 1);
}

// Art at rest at a fractional position is copied from a raster made at that sub-pixel phase: the
// screen shows what the vector itself draws there.
TEST_F(ArtCacheFrames, HeldArtShowsTheVectorsOwnPixelsAtAnyPlacement) {
    for (Matrix m : {Matrix::translation(10.5, 20.25), Matrix::compose(7.3, 4.6, 1.37, 1.37, 0)}) {
        cache.clear();
        Screen cached, vector;
        for (int i = 0; i < 3; ++i) cached.frame(*art, m);
        stage->renderContext().artCache = false;
        vector.frame(*art, m);
        stage->renderContext().artCache = true;
        int differing = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 300; ++x) differing += cached.pixel(x, y) != vector.pixel(x, y);
        EXPECT_EQ(differing, 0) << "at " << m.a << " " << m.tx;
    }
}

// Rasters the program reads back never depend on what the screen showed before.
TEST_F(ArtCacheFrames, RastersGetTheExactScaleWhateverTheScreenHolds) {
    Screen screen;
    screen.frame(*art, Matrix::scaling(1, 1));
    Raster afterScreen(300, 240, true, 0), fresh(300, 240, true, 0);
    afterScreen.draw(*art, Matrix::scaling(1.2, 1.2));
    cache.clear();
    fresh.draw(*art, Matrix::scaling(1.2, 1.2));
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 300; x += 3) ASSERT_EQ(afterScreen.getPixel32(x, y), fresh.getPixel32(x, y)) << x << "," << y;
}

TEST_F(ArtCacheFrames, ArtOffTheTargetIsNotRasterised) {
    Screen screen;
    size_t before = made();
    screen.frame(*art, Matrix::translation(-111111, 0));
    screen.frame(*art, Matrix::translation(5000, 5000));
    EXPECT_EQ(made(), before);
    screen.frame(*art, Matrix::translation(5, 5));
    EXPECT_EQ(made(), before + 1);
}

// Over budget, what was not shown for a second goes first; what is on screen stays.
TEST_F(ArtCacheFrames, TheBudgetNeverDropsWhatWasShownInTheLastSecond) {
    auto doc = SvgDocument::load(kShapes);
    auto ink = doc->geometry("box")->ink;
    ArtCache own(0);
    own.beginFrame(0);
    ASSERT_TRUE(own.raster(*doc, "box", {}, ink, 1, 1));
    ASSERT_TRUE(own.raster(*doc, "box", {}, ink, 2, 2));
    EXPECT_EQ(own.size(), 2u) << "both in use";
    own.beginFrame(500);
    own.raster(*doc, "box", {}, ink, 2, 2);
    own.beginFrame(1200);
    own.raster(*doc, "box", {}, ink, 3, 3);
    EXPECT_EQ(own.size(), 2u) << "scale 1, unused for 1.2 s, made way";
    size_t before = own.rasterisations();
    own.raster(*doc, "box", {}, ink, 2, 2);
    EXPECT_EQ(own.rasterisations(), before) << "scale 2, used 0.7 s ago, was kept";
}

// A window at twice the stage's scale draws the same art in four times the pixels: the budget
// grows with it, or that window would keep dropping and making its screens' art.
TEST_F(ArtCacheFrames, TheBudgetGrowsWithTheSquareOfTheWindowsScale) {
    auto doc = SvgDocument::load(kShapes);
    auto box = doc->geometry("box")->ink, ring = doc->geometry("ring")->ink;
    ArtCache own;
    own.setScreenScale(2);
    own.beginFrame(0);
    size_t pixels = own.raster(*doc, "box", {}, box, 1, 1)->pixels() + own.raster(*doc, "box", {}, box, 2, 2)->pixels();
    own.beginFrame(2000);
    pixels += own.raster(*doc, "ring", {}, ring, 1, 1)->pixels();
    own.setMaxPixels((pixels + 3) / 4);
    EXPECT_EQ(own.size(), 3u) << "a quarter of the pixels in use is enough at scale 2";
    own.setScreenScale(1);
    own.setMaxPixels((pixels + 3) / 4);
    EXPECT_LT(own.size(), 3u) << "not at scale 1";
}

// Art made ahead for a screen still to come goes last: dropped before it is first drawn, it
// would be made again on that screen's first frame.
TEST_F(ArtCacheFrames, ArtMadeAheadAndNotYetDrawnOutlastsArtAlreadyDrawn) {
    auto doc = SvgDocument::load(kShapes);
    auto box = doc->geometry("box")->ink, ring = doc->geometry("ring")->ink;
    size_t ringPixels = ArtCache().raster(*doc, "ring", {}, ring, 1, 1)->pixels();
    ArtCache own;
    own.beginFrame(0);
    own.warm({{kShapes, "ring", false}}, 0);
    own.finishWarming();
    ASSERT_TRUE(own.raster(*doc, "box", {}, box, 1, 1));
    own.beginFrame(2000);
    auto newest = own.raster(*doc, "box", {}, box, 2, 2);
    ASSERT_TRUE(newest);
    // Room for the newest and one of the two left from two seconds ago.
    own.setMaxPixels(newest->pixels() + ringPixels);
    size_t before = own.rasterisations();
    own.raster(*doc, "ring", {}, ring, {1, 1}, ArtCache::Use::Screen);
    EXPECT_EQ(own.rasterisations(), before) << "the ring made ahead was kept";
    own.raster(*doc, "box", {}, box, 1, 1);
    EXPECT_EQ(own.rasterisations(), before + 1) << "the box drawn two seconds ago made way";

    // Once the budget cannot keep even that, art made ahead goes too.
    own.warm({{kShapes, "ring", false}}, 0, 3);
    own.finishWarming();
    own.beginFrame(4000);
    ASSERT_TRUE(own.raster(*doc, "box", {}, box, 4, 4));
    own.setMaxPixels(0);
    EXPECT_EQ(own.size(), 1u) << "only the newest stays";
    before = own.rasterisations();
    own.raster(*doc, "ring", {}, ring, 3, 3);
    EXPECT_EQ(own.rasterisations(), before + 1) << "the ring made ahead at scale 3 went";
}

// Of the art made ahead, what a frame makes cheaply goes before what it cannot.
TEST_F(ArtCacheFrames, ArtMadeAheadThatIsCheapToMakeGoesFirst) {
    auto doc = SvgDocument::load(kShapes);
    auto box = doc->geometry("box")->ink, ring = doc->geometry("ring")->ink;
    const double big = 40;
    size_t bigPixels = ArtCache().raster(*doc, "ring", {}, ring, big, big)->pixels();
    ASSERT_GE(double(bigPixels), ArtCache::kWarmMinPixels);
    ArtCache own;
    own.beginFrame(0);
    own.warm({{kShapes, "ring", false, big}}, 0);
    own.finishWarming();
    own.warm({{kShapes, "ring", false}}, 0);  // small, and newer
    own.finishWarming();
    own.beginFrame(2000);
    auto newest = own.raster(*doc, "box", {}, box, 1, 1);
    ASSERT_TRUE(newest);
    own.setMaxPixels(newest->pixels() + bigPixels);
    EXPECT_EQ(own.size(), 2u);
    size_t before = own.rasterisations();
    own.raster(*doc, "ring", {}, ring, big, big);
    EXPECT_EQ(own.rasterisations(), before) << "the big ring was kept";
}

// A screen is warmed more than once (when the one before opens, again as the curtain comes down):
// the worker makes again only what the cache no longer holds.
TEST_F(ArtCacheFrames, WarmingAgainMakesOnlyWhatTheCacheNoLongerHolds) {
    auto doc = SvgDocument::load(kShapes);
    auto box = doc->geometry("box")->ink;
    ArtCache own;
    own.beginFrame(0);
    for (int i = 0; i < 2; ++i) {
        own.warm({{kShapes, "ring", false}, {kShapes, "box", false}}, 0);
        own.finishWarming();
    }
    EXPECT_EQ(own.madeAhead(), 2u);
    EXPECT_EQ(own.size(), 2u);
    own.beginFrame(2000);
    ASSERT_TRUE(own.raster(*doc, "box", {}, box, 5, 5));
    // Warmed again, the ring counts as just used: the budget keeps it for a second.
    own.warm({{kShapes, "ring", false}}, 0);
    own.finishWarming();
    own.setMaxPixels(0);
    EXPECT_EQ(own.size(), 2u) << "the box at scale 5 and the ring";
    own.beginFrame(4000);
    own.setMaxPixels(0);  // all but the newest, the ring, go
    own.warm({{kShapes, "ring", false}, {kShapes, "box", false}}, 0);
    own.finishWarming();
    EXPECT_EQ(own.madeAhead(), 3u) << "the box at scale 1 made again, the ring kept";
}

// Art that comes at a tap is kept made over any budget, at the screen's scale, until released;
// art the cache made already is kept without being made again.
TEST_F(ArtCacheFrames, KeptArtOutlastsTheBudgetUntilReleased) {
    auto doc = SvgDocument::load(kShapes);
    auto box = doc->geometry("box")->ink, ring = doc->geometry("ring")->ink;
    ArtCache own;
    own.setScreenScale(1.5);
    own.beginFrame(0);
    ASSERT_TRUE(own.raster(*doc, "box", {}, box, 1.5, 1.5));
    int kept = own.keep({{kShapes, "ring", false, 2}, {kShapes, "box", false}});
    own.finishWarming();
    EXPECT_EQ(own.madeAhead(), 1u) << "only the ring was made";
    own.beginFrame(5000);
    ASSERT_TRUE(own.raster(*doc, "ring", {}, ring, 7, 7));
    own.setMaxPixels(0);
    EXPECT_EQ(own.size(), 3u) << "the newest and the two kept";
    size_t before = own.rasterisations();
    EXPECT_DOUBLE_EQ(own.raster(*doc, "ring", {}, ring, 3, 3)->scaleX(), 3);
    EXPECT_TRUE(own.raster(*doc, "box", {}, box, 1.5, 1.5));
    EXPECT_EQ(own.rasterisations(), before) << "both served as kept";
    own.beginFrame(10000);
    own.release(kept);
    EXPECT_EQ(own.size(), 1u) << "released, they go back under the budget";
}

// Warmed art is made at the scale each piece is drawn at: its placement's scale within its symbol
// times the screen's scale, or in stage units for rasters the program reads back.
TEST_F(ArtCacheFrames, WarmedArtIsMadeAtTheScaleItIsDrawnAt) {
    auto doc = SvgDocument::load(kShapes);
    auto ring = doc->geometry("ring")->ink;
    ArtCache own;
    own.setScreenScale(1.5);
    own.warm({{kShapes, "ring", false, 2}}, 0);
    own.warm({{kShapes, "ring", false}}, 0, 1, ArtCache::WarmFor::Stage);
    own.finishWarming();
    own.beginFrame(33);
    for (double scale : {3.0, 1.0}) {
        auto made = own.raster(*doc, "ring", {}, ring, scale, scale);
        ASSERT_TRUE(made);
        EXPECT_DOUBLE_EQ(made->scaleX(), scale);
    }
    EXPECT_EQ(own.rasterisations(), 0u) << "both made ahead";
    EXPECT_EQ(own.size(), 2u);
}

// Large art is made off the game thread: ahead of need, or once a new placement holds, while the
// nearest raster serves the frames in between. What it makes is what the game thread would.
TEST_F(ArtCacheFrames, LargeArtIsMadeOnTheWorkerAndShowsTheSamePixels) {
    ArtCache own;
    auto doc = SvgDocument::load(kShapes);
    own.warm({{kShapes, "", false}});
    own.finishWarming();
    auto ink = doc->geometry("")->ink;
    // The painted part of the file is too small to make ahead at scale 1, big enough at scale 6.
    EXPECT_EQ(own.size(), 0u);
    own.setScreenScale(6);
    own.warm({{kShapes, "", false}});
    own.finishWarming();
    EXPECT_EQ(own.size(), 1u);
    own.beginFrame(33);
    auto warmed = own.raster(doc, "", {}, ink, {6, 6}, ArtCache::Use::Screen);
    EXPECT_EQ(own.rasterisations(), 0u) << "served from what the worker made";
    auto exact = ArtCache().raster(*doc, "", {}, ink, 6, 6);
    ASSERT_TRUE(warmed && exact);
    ASSERT_EQ(warmed->width(), exact->width());
    ASSERT_EQ(warmed->height(), exact->height());
    for (double y = ink.y; y < ink.bottom(); y += 0.25)
        for (double x = ink.x; x < ink.right(); x += 0.25)
            ASSERT_EQ(warmed->alphaAt({x, y}), exact->alphaAt({x, y})) << x << "," << y;

    for (int frame = 2; frame <= 3; ++frame) {
        own.beginFrame(33 * frame);
        EXPECT_EQ(own.raster(doc, "", {}, ink, {8, 8}, ArtCache::Use::Screen), warmed) << "the nearest serves";
    }
    own.finishWarming();
    own.beginFrame(33 * 4);
    auto held = own.raster(doc, "", {}, ink, {8, 8}, ArtCache::Use::Screen);
    ASSERT_TRUE(held);
    EXPECT_DOUBLE_EQ(held->scaleX(), 8);
    EXPECT_EQ(own.rasterisations(), 0u) << "made on the worker";
}

// A zoom that stops holds many small pieces at a new scale in one frame: the frame makes a few
// itself, and the worker makes the rest while their rasters at the old scale serve.
TEST_F(ArtCacheFrames, AFrameMakesItsShareOfHeldArtAndTheWorkerTheRest) {
    auto doc = SvgDocument::load(kShapes);
    auto ink = doc->geometry("")->ink;
    constexpr int kPieces = ArtCache::kMakesPerFrame + 2;
    ArtCache own;
    auto ask = [&](int piece, double scale) {
        return own.raster(doc, "", {double(piece), 0}, ink, {scale, scale}, ArtCache::Use::Screen);
    };
    own.beginFrame(33);
    for (int i = 0; i < kPieces; ++i) ASSERT_TRUE(ask(i, 1)) << "art seen first is made at once";
    ASSERT_EQ(own.rasterisations(), size_t(kPieces));
    for (int frame = 2; frame <= 3; ++frame) {
        own.beginFrame(33 * frame);
        for (int i = 0; i < kPieces; ++i) ask(i, 2);
    }
    EXPECT_EQ(own.rasterisations(), size_t(kPieces + ArtCache::kMakesPerFrame)) << "the frame's share";
    own.finishWarming();
    own.beginFrame(33 * 4);
    for (int i = 0; i < kPieces; ++i) {
        auto held = ask(i, 2);
        ASSERT_TRUE(held);
        EXPECT_DOUBLE_EQ(held->scaleX(), 2) << "piece " << i;
    }
    EXPECT_EQ(own.madeAhead(), size_t(kPieces - ArtCache::kMakesPerFrame));
    EXPECT_EQ(own.rasterisations(), size_t(kPieces + ArtCache::kMakesPerFrame));
}

// Big art never made is not made on a running screen's frame: the frame draws its vector and the
// worker makes the raster, which the next frames get. A shot (any other screen use) makes it at once.
TEST_F(ArtCacheFrames, ARunningScreenDrawsBigArtSeenFirstFromItsVectorWhileTheWorkerMakesIt) {
    auto doc = SvgDocument::load(kShapes);
    auto ink = doc->geometry("")->ink;
    ArtCache live;
    live.beginFrame(33);
    EXPECT_EQ(live.raster(doc, "", {}, ink, {6, 6}, ArtCache::Use::Live), nullptr);
    EXPECT_EQ(live.raster(doc, "", {}, ink, {6, 6}, ArtCache::Use::Live), nullptr) << "asked for once";
    EXPECT_EQ(live.rasterisations(), 0u);
    live.finishWarming();
    EXPECT_EQ(live.madeAhead(), 1u);
    live.beginFrame(66);
    auto made = live.raster(doc, "", {}, ink, {6, 6}, ArtCache::Use::Live);
    ASSERT_TRUE(made);
    EXPECT_DOUBLE_EQ(made->scaleX(), 6);
    EXPECT_EQ(live.rasterisations(), 0u);

    // Small art costs less to make than to wait for; a shot gets its raster at once.
    ArtCache small, shot;
    small.beginFrame(33);
    EXPECT_TRUE(small.raster(doc, "", {}, ink, {1, 1}, ArtCache::Use::Live));
    EXPECT_EQ(small.rasterisations(), 1u);
    shot.beginFrame(33);
    EXPECT_TRUE(shot.raster(doc, "", {}, ink, {6, 6}, ArtCache::Use::Screen));
    EXPECT_EQ(shot.rasterisations(), 1u);
}

namespace {

// A surface of mixed, partly transparent pixels, premultiplied.
cairo_surface_t* noise(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        auto row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245 + 12345;
            uint32_t a = seed >> 24, c = (seed >> 8) & 0xFF;
            c = c * a / 255;
            row[x] = a << 24 | c << 16 | (c / 2) << 8 | (a - c / 3);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int h = cairo_image_surface_get_height(a), stride = cairo_image_surface_get_stride(a);
    return std::equal(cairo_image_surface_get_data(a), cairo_image_surface_get_data(a) + h * stride,
                      cairo_image_surface_get_data(b));
}

}  // namespace

// A background's opaque inside is copied, not blended: over any pixels, under a whole-pixel
// clip or a soft one, the result is what blending the raster gives.
TEST(ArtRasterCopy, AnOpaqueRasterCopiesToTheSamePixelsAsBlendingIt) {
    auto doc = SvgDocument::fromData(R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="70">
        <rect x="0" y="0" width="90" height="70" fill="#c8e6f0"/><circle cx="45" cy="35" r="20" fill="#5b2a4e"/></svg>)",
                                     "opaque");
    ArtCache own;
    auto raster = own.raster(*doc, "", {}, doc->geometry("")->ink, 1, 1);
    ASSERT_TRUE(raster);
    ASSERT_TRUE(raster->opaqueInside());
    struct Clip { double x, y, w, h; };
    for (Clip clip : {Clip{0, 0, 120, 100}, Clip{20, 10, 50, 40}, Clip{20.5, 10.25, 50, 40}}) {
        cairo_surface_t* copied = noise(120, 100);
        cairo_surface_t* blended = noise(120, 100);
        for (cairo_surface_t* target : {copied, blended}) {
            cairo_t* cr = cairo_create(target);
            cairo_rectangle(cr, clip.x, clip.y, clip.w, clip.h);
            cairo_clip(cr);
            cairo_translate(cr, 12, 9);
            if (target == copied) {
                raster->draw(cr);
            } else {
                cairo_set_source_surface(cr, raster->surface(), -1, -1);  // the raster starts one clear pixel out
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
            }
            cairo_destroy(cr);
        }
        EXPECT_TRUE(samePixels(copied, blended)) << "clip at " << clip.x << "," << clip.y;
        cairo_surface_destroy(copied);
        cairo_surface_destroy(blended);
    }
    auto art = SvgDocument::load(kShapes);
    EXPECT_FALSE(own.raster(*art, "", {}, art->geometry("")->ink, 1, 1)->opaqueInside()) << "shapes on clear ground";
}

// Zooming art is hit-tested at a new scale each frame. A raster at a nearby scale answers where
// the pixels around the point agree, and then always as the exact raster would: on opaque shapes,
// and on a dimming cover (a translucent fill, a soft alpha ramp down to clear, a card on top).
TEST(ArtCacheHits, ANearbyRasterAnswersOnlyAsTheExactRasterWould) {
    auto cover = SvgDocument::fromData(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">
             <defs><linearGradient id="fade"><stop offset="0" stop-opacity="0"/><stop offset="1"/></linearGradient></defs>
             <rect width="120" height="66" fill="#5B2A4E" fill-opacity="0.55"/>
             <rect y="66" width="120" height="14" fill="url(#fade)"/>
             <rect x="40" y="10" width="40" height="20" rx="6" fill="#ffffff"/></svg>)svg",
        "cover");
    for (const auto& doc : std::vector<std::shared_ptr<const SvgDocument>>{SvgDocument::load(kShapes), cover}) {
        auto ink = doc->geometry("")->ink;
        ArtCache own;
        own.raster(*doc, "", {}, ink, 1, 1);
        for (double s : {0.8, 1.05, 1.3, 2.5}) {
            auto exact = ArtCache().raster(*doc, "", {}, ink, s, s);
            ASSERT_TRUE(exact);
            int decided = 0, points = 0;
            for (double y = ink.y; y < ink.bottom(); y += 0.7)
                for (double x = ink.x; x < ink.right(); x += 0.7, ++points) {
                    auto answer = own.coversNear(*doc, "", {}, {s, s}, {x, y});
                    if (!answer) continue;
                    ++decided;
                    ASSERT_EQ(*answer, exact->alphaAt({x, y}) >= 1) << doc->name() << " scale " << s << " at " << x << "," << y;
                }
            EXPECT_GT(decided, points / 2) << doc->name() << " scale " << s << ": most points are told without a new raster";
        }
    }
    auto doc = SvgDocument::load(kShapes);
    auto ink = doc->geometry("")->ink;
    ArtCache own;
    own.raster(*doc, "", {}, ink, 1, 1);
    EXPECT_FALSE(own.coversNear(*doc, "", {}, {9, 9}, {ink.x + 1, ink.y + 1})) << "no raster near scale 9";
}
