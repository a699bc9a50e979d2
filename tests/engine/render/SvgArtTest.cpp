/*
 * Checks where SVG art lands, how it is measured and hit, and that a cached raster, the vector and
 * a second parse give the same pixels. The drawing tests paint onto surfaces with known contents
 * and read pixels back, while the cache tests count rasterisations to tell which path a draw took.
 * The cache belongs to a stage, so art has to be added to a Stage before a draw can go through it;
 * the budget test builds a cache of its own instead. Documents are shared by path, so the fault
 * tests forget the loaded ones first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Paint.h"
#include "engine/display/Stage.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/SvgArt.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

const std::string kShapes = paint::path("shapes.svg");

// Art put on a stage, drawn with that stage's art cache.
std::shared_ptr<SvgArt> onStage(Stage& stage, const std::string& element = {}) {
    auto art = std::make_shared<SvgArt>(kShapes, element);
    stage.addChild(art);
    return art;
}

// Draws art on a stage with the stage's art cache on or off.
void drawWith(bool cache, Raster& r, const DisplayObject& o, const Matrix& m = {}) {
    // The switch lives in the stage's render context, so the object must already be on a stage.
    // The earlier setting is put back after the draw, which lets a test alternate the two paths on
    // one stage.
    RenderContext& ctx = o.stage()->renderContext();
    bool before = ctx.artCache;
    ctx.artCache = cache;
    r.draw(o, m);
    ctx.artCache = before;
}

}  // namespace

TEST(SvgArt, AnElementSitsWhereTheDocumentPutsIt) {
    SvgArt box(kShapes, "box");
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(box.contentBounds(true), (Rectangle{10, 20, 30, 40}));
    Raster r(100, 80, true, 0);
    r.draw(box);
    // The box spans x 10..40 and y 20..60 with the far edges excluded, so (10, 20) is its first
    // pixel, (39, 59) its last, and x 40 is already outside.
    EXPECT_EQ(r.getPixel32(10, 20), 0xFFFF0000u);
    EXPECT_EQ(r.getPixel32(39, 59), 0xFFFF0000u);
    EXPECT_EQ(r.getPixel32(40, 40), 0u);
    // In the whole drawing this point lies on the ring's left stroke, so it would be painted if
    // choosing one element let the others through.
    EXPECT_EQ(r.getPixel32(68, 40), 0u) << "the ring is another element";
}

TEST(SvgArt, ArtDrawnAroundTheUserOriginKeepsItWhenTheViewBoxStartsElsewhere) {
    SvgArt dot(paint::path("centred.svg"), "dot");
    ASSERT_FALSE(dot.empty());
    EXPECT_EQ(dot.contentBounds(true), (Rectangle{-10, -5, 20, 10}));
    Raster r(60, 40, true, 0);
    // Bounds of -10..10 by -5..5 moved by (30, 20) cover x 20..40 and y 15..25. Without the move,
    // the part at negative coordinates would fall off the raster.
    r.draw(dot, Matrix::translation(30, 20));
    EXPECT_EQ(r.getPixel32(20, 15), 0xFF00FF00u);
    EXPECT_EQ(r.getPixel32(39, 24), 0xFF00FF00u);
    EXPECT_EQ(r.getPixel32(41, 20), 0u);
}

TEST(SvgArt, ElementBoundsWithAndWithoutStrokesFollowTheChosenOrigin) {
    SvgArt inPlace(kShapes, "ring");
    EXPECT_EQ(inPlace.contentBounds(true), (Rectangle{66, 26, 28, 28})) << "the group's translate counts";
    // The stroke adds 2 on every side: 24 + 2 + 2 = 28, and the corner goes from 68 to 66.
    EXPECT_EQ(inPlace.contentBounds(false), (Rectangle{68, 28, 24, 24}));

    // The corner is that of the stroked bounds, not of the bare outline, so the stroked box starts
    // at (0, 0) and the outline at (2, 2).
    SvgArt atCorner(kShapes, "ring", SvgOrigin::ElementTopLeft);
    EXPECT_EQ(atCorner.contentBounds(true), (Rectangle{0, 0, 28, 28}));
    EXPECT_EQ(atCorner.contentBounds(false), (Rectangle{2, 2, 24, 24}));
    Raster r(30, 30, true, 0);
    r.draw(atCorner);
    EXPECT_EQ(r.getPixel32(2, 14), 0xFF0000FFu) << "on the stroke";
    EXPECT_EQ(r.getPixel32(14, 14), 0u) << "the ring's hole";
}

TEST(SvgArt, AWholeFileShowsEveryElement) {
    SvgArt all(kShapes);
    // The union of both elements: the box covers x 10..40 and y 20..60, the ring x 66..94 and y
    // 26..54, which gives x 10..94 and y 20..60.
    EXPECT_EQ(all.contentBounds(true), (Rectangle{10, 20, 84, 40}));
    Raster r(100, 80, true, 0);
    r.draw(all);
    EXPECT_EQ(r.getPixel32(20, 30), 0xFFFF0000u);
    EXPECT_EQ(r.getPixel32(67, 40), 0xFF0000FFu);
}

TEST(SvgArt, DocumentsAreLoadedOncePerPath) {
    SvgArt a(kShapes, "box"), b(kShapes, "ring");
    // Compares the document handles, so two parses with equal contents would not pass. A direct
    // load of the same path has to return that shared document too.
    EXPECT_EQ(a.document(), b.document());
    EXPECT_EQ(a.document(), SvgDocument::load(kShapes));
}

// Work off the game thread draws from a second parse of the document, so that it never keeps
// the game thread waiting: the pixels are the same, for a file, for text, and for a file that has
// gone since it was first read (the first parse draws it then).
TEST(SvgDocumentAhead, TheSecondParseDrawsWhatTheFirstDraws) {
    std::string text;
    {
        std::ifstream in(kShapes);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string gone = testing::TempDir() + "/gone.svg";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it. The load must in turn come before the remove, or there would be no first
    // parse to fall back on.
    std::ofstream(gone) << text;
    auto fromGone = SvgDocument::load(gone);
    std::filesystem::remove(gone);
    for (const auto& doc : {SvgDocument::load(kShapes), SvgDocument::fromData(text, "shapes as text"), fromGone}) {
        for (const std::string element : {"", "ring"}) {
            std::vector<std::vector<unsigned char>> drawn;
            for (bool ahead : {false, true}) {
                cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 150, 120);
                cairo_t* cr = cairo_create(surface);
                // The fractional offset and scale put edges between pixels, so partly covered edge
                // pixels are compared as well as solid ones.
                cairo_translate(cr, 0.3, 0.6);
                cairo_scale(cr, 1.4, 1.4);
                if (ahead) doc->drawAhead(cr, element);
                else doc->draw(cr, element);
                cairo_destroy(cr);
                // Cairo may hold drawing back, so the surface is flushed before its bytes are
                // read.
                cairo_surface_flush(surface);
                auto* data = cairo_image_surface_get_data(surface);
                // Copies whole rows by stride, 120 of them, because the surface is destroyed
                // before the two pictures are compared. Index 0 holds the plain draw and index 1
                // the one from the second parse.
                drawn.emplace_back(data, data + cairo_image_surface_get_stride(surface) * 120);
                cairo_surface_destroy(surface);
            }
            EXPECT_EQ(drawn[0], drawn[1]) << doc->name() << " #" << element;
            // Two blank pictures would also be equal. A new image surface is all zero bytes, so at
            // least one other byte shows that paint arrived.
            EXPECT_NE(std::count(drawn[0].begin(), drawn[0].end(), 0), long(drawn[0].size())) << "something is drawn";
        }
    }
}

TEST(SvgArtCache, TheSecondDrawReusesTheRaster) {
    Stage stage;
    auto& cache = stage.artCache();
    auto ring = onStage(stage, "ring");
    Raster r(200, 160, true, 0);
    size_t before = cache.rasterisations();
    drawWith(true, r, *ring);
    EXPECT_EQ(cache.rasterisations(), before + 1);
    // A move by whole pixels needs no new raster, and neither does a second object showing the
    // same element: rasters are shared by what is drawn and at which scale, not by the object that
    // asks.
    drawWith(true, r, *ring, Matrix::translation(-5, 3));
    auto again = onStage(stage, "ring");
    drawWith(true, r, *again);
    EXPECT_EQ(cache.rasterisations(), before + 1) << "same element, same scale";
    drawWith(true, r, *ring, Matrix::scaling(2, 2));
    EXPECT_EQ(cache.rasterisations(), before + 2) << "a new scale needs a new raster";
}

TEST(SvgArtCache, CachedAndVectorDrawsGiveTheSamePixels) {
    for (Matrix m : {Matrix{}, Matrix::translation(3, 7), Matrix::scaling(1.5, 1.5), Matrix::compose(4, 2, 0.5, 0.75, 0)}) {
        Stage stage;  // a fresh cache: a raster made at a nearby scale would be resampled
        auto art = onStage(stage);
        Raster cached(150, 120, true, 0), vector(150, 120, true, 0);
        drawWith(true, cached, *art, m);
        // Read after the cached draw has made its raster, so any further increase could only come
        // from the vector draw below.
        size_t made = stage.artCache().rasterisations();
        drawWith(false, vector, *art, m);
        EXPECT_EQ(stage.artCache().rasterisations(), made) << "the vector path does not rasterise";
        int differing = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 150; ++x) differing += cached.getPixel32(x, y) != vector.getPixel32(x, y);
        // No tolerance here: all 150 x 120 = 18,000 pixels must match exactly, edges included.
        EXPECT_EQ(differing, 0) << "at " << m.a << " " << m.tx;
    }
}

TEST(SvgArtCache, VectorTargetsGetTheVector) {
    Stage stage;
    auto art = onStage(stage, "box");
    // A recording surface keeps drawing operations rather than pixels, and with null extents it
    // has no bounds, so nothing is cut off before the ink is measured.
    cairo_surface_t* page = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(page);
    size_t made = stage.artCache().rasterisations();
    Renderer::render(cr, *art, Matrix::scaling(3.7, 3.7));
    cairo_destroy(cr);
    EXPECT_EQ(stage.artCache().rasterisations(), made);
    double x, y, w, h;
    cairo_recording_surface_ink_extents(page, &x, &y, &w, &h);
    // The box starts at x 10 and is 30 wide, so at a scale of 3.7 its ink starts at 37 and is 111
    // wide.
    EXPECT_NEAR(x, 37, 0.5);
    EXPECT_NEAR(w, 111, 0.5);
    cairo_surface_destroy(page);
}

TEST(SvgArtCache, TheByteBudgetDropsTheLeastRecentlyUsed) {
    auto doc = SvgDocument::load(kShapes);
    auto ink = doc->geometry("box")->ink;
    // With a budget of zero every raster is over budget, yet a request still gets one: the newest
    // is kept and the older ones go.
    ArtCache cache(0);
    ASSERT_TRUE(cache.raster(*doc, "box", {}, ink, 1, 1));
    ASSERT_TRUE(cache.raster(*doc, "box", {}, ink, 2, 2));
    EXPECT_EQ(cache.size(), 1u) << "over budget: only the newest stays";
    size_t made = cache.rasterisations();
    // The raster at scale 2 survived and the one at scale 1 was dropped. With room for both,
    // asking for scale 1 makes one raster, and the two requests after that are hits, so the count
    // rises by one in all.
    cache.setMaxPixels(ArtCache::kDefaultBudget);
    cache.raster(*doc, "box", {}, ink, 1, 1);
    EXPECT_EQ(cache.rasterisations(), made + 1) << "the dropped raster is made again";
    cache.raster(*doc, "box", {}, ink, 2, 2);
    cache.raster(*doc, "box", {}, ink, 1, 1);
    EXPECT_EQ(cache.rasterisations(), made + 1);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_GT(cache.bytes(), 0u);
}

TEST(SvgArtHit, HitsFollowThePaintedPixels) {
    Stage stage;
    auto ring = std::make_shared<SvgArt>(kShapes, "ring", SvgOrigin::ElementTopLeft);
    ring->setPosition(100, 200);
    ring->setScale(2);  // 56 x 56 on stage
    stage.addChild(ring);
    // Stage points are 100 + 2 * local x and 200 + 2 * local y, so this is local (2, 14), the
    // middle of the left stroke. Local (14, 14) is the centre of the hole, which only the test by
    // bounds counts as a hit.
    EXPECT_TRUE(ring->hitTestPoint(100 + 2 * 2, 200 + 2 * 14, true)) << "on the stroke";
    EXPECT_FALSE(ring->hitTestPoint(100 + 2 * 14, 200 + 2 * 14, true)) << "in the hole, inside the bounds";
    EXPECT_TRUE(ring->hitTestPoint(100 + 2 * 14, 200 + 2 * 14, false)) << "bounds alone do hit";
    EXPECT_FALSE(ring->hitTestPoint(90, 200, true));
}

class SvgFaults : public ::testing::Test {
protected:
    // A path that was loaded before is not loaded again and so logs nothing new. Clearing first
    // makes the count of log lines independent of which tests ran earlier.
    void SetUp() override { SvgDocument::clearLoaded(); }
    static void expectDrawsNothing(const SvgArt& art) {
        EXPECT_TRUE(art.empty());
        EXPECT_TRUE(art.contentBounds(true).isEmpty());
        EXPECT_FALSE(art.hitContent({1, 1}));
        // Starts from a half-transparent colour instead of an empty raster, so that clearing the
        // pixel would be noticed as well as painting it.
        Raster r(20, 20, true, 0x80402010);
        r.draw(art);
        EXPECT_EQ(r.getPixel32(1, 1), 0x80402010u);
    }
    // The fixture is built anew for each test, and this member before SetUp runs, so the lines
    // seen in a test are its own.
    LogCapture log;
};

TEST_F(SvgFaults, AMissingFileLogsOneLineAndShowsNothing) {
    std::string path = paint::path("no-such-art.svg");
    // The second object asks for an element of the file that failed. It shares the failed load,
    // and adds neither a second line for the file nor one for the element.
    SvgArt a(path), b(path, "box");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(path), std::string::npos);
    EXPECT_TRUE(log.contains("no such file"));
    expectDrawsNothing(a);
    expectDrawsNothing(b);
}

TEST_F(SvgFaults, AMalformedFileLogsOneLineAndShowsNothing) {
    std::string path = paint::path("malformed.svg");
    SvgArt a(path), b(path);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot load " + path + ": "), std::string::npos) << log.lines()[0];
    // The line has to be longer than its fixed beginning, so some reason must follow the colon,
    // whatever its wording.
    EXPECT_GT(log.lines()[0].size(), ("[SvgDocument] cannot load " + path + ": ").size()) << "says what is wrong";
    expectDrawsNothing(a);
}

TEST_F(SvgFaults, AnUnknownElementLogsOnceAndShowsNothing) {
    SvgArt a(kShapes, "nope"), b(kShapes, "nope");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("has no element #nope"));
    EXPECT_TRUE(log.contains(kShapes));
    expectDrawsNothing(a);
    // A wrong element name spoils only the art that asked for it; the shared document still serves
    // its other elements.
    EXPECT_FALSE(SvgArt(kShapes, "box").empty());
}
