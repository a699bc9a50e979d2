/*
 * Exercises a component that lets a pointer rub a layer into view or away and reports how much of
 * it is covered. A typical test places the pointer, registers a layer under a shared parent and
 * then steps the host tick by tick, while events collect in a list through a listener on that
 * parent. The pointer goes first because strokes start where it is at registration. Measurements
 * come every 114 ticks, or at once through a direct call, and compare covered pixels with ninety
 * percent of the opaque ones. The last tests rebuild the same strokes as vector shapes and compare
 * both the share and the pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>

#include "Scene.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/utils/DrawOrErase.h"

using engine::Point;
using game::DrawOrErase;
using scene::Box;

namespace {

// 114 ticks at 30 fps.
constexpr int kTicksPerCheck = 114;

class Coverage : public ::testing::Test {
protected:
    // Listening on the parent means an event is heard only once it has bubbled up from a layer,
    // and layers added later need no listener of their own.
    void SetUp() override {
        game::Platform::installRuntime(&host.runtime());
        host.stage().addChild(parent);
        scene::listen(*parent, host, heard);
    }

    // While the parent stays at the origin, x and y are stage coordinates: with the defaults, a
    // box at (300, 0) in the layer starts at (500, 100) on the stage.
    std::shared_ptr<engine::Shape> addLayer(const std::vector<Box>& parts, double x = 200, double y = 100) {
        auto layer = scene::boxes(parts);
        layer->setPosition(x, y);
        parent->addChild(layer);
        return layer;
    }

    // What the rubbing step does: register, then the radius every caller sets.
    void start(std::shared_ptr<engine::DisplayObject> layer, const char* mode = "draw") {
        // The same number means different things by mode: 80 is the radius of a circle in draw
        // mode, but the full width of the line in erase mode, so 40 to each side.
        rub.regsiter(std::move(layer), mode);
        rub.setRadius(80);
    }

    // Comparing the whole list of types at once checks the order of the events and that no extra
    // one came.
    std::vector<std::string> types() const {
        std::vector<std::string> t;
        for (auto& h : heard) t.push_back(h.type);
        return t;
    }

    // Members are destroyed in reverse order, so the object under test goes before the parent and
    // the host, and the host before this context.
    game::GameContext context;  // the runtime is installed in it
    engine::TestHost host;
    std::shared_ptr<engine::Container> parent = std::make_shared<engine::Container>();
    DrawOrErase rub;
    std::vector<scene::Heard> heard;
};

// --- The share a measurement reports.

struct ShareCase {
    // In each row recordNum is ninety percent of the layer's opaque pixels, and percent divides
    // the covered pixels by it. Two blocks of 4000 pixels give 7200, so covering one of them
    // reports 4000 / 7200, about 0.56.
    const char* name;
    std::vector<Box> layer;  // the layer's figures, the layer placed at (200, 100)
    Point pointer;           // held there from registration
    long recordNum;
    double percent;
    bool completes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

// Layers of whole-pixel boxes have exact pixel counts. A circle of radius 80 about the pointer
// covers each box it is meant to cover and misses the others by far.
const ShareCase kShares[] = {
    // 8460 of 10000 opaque pixels: 8460 / 9000 is exactly 0.94, not above it.
    {"AtTheThreshold", {{0, 0, 90, 94}, {300, 0, 20, 77}}, {245, 147}, 9000, 8460.0 / 9000, false},
    {"JustAboveTheThreshold", {{0, 0, 90, 94}, {90, 0, 1, 1}, {300, 0, 19, 81}}, {245, 147}, 9000, 8461.0 / 9000, true},
    {"TallLayerBottomCovered", {{0, 0, 40, 100}, {0, 200, 40, 100}}, {220, 350}, 7200, 4000.0 / 7200, false},
    {"WideLayerRightCovered", {{0, 0, 100, 40}, {200, 0, 100, 40}}, {450, 120}, 7200, 4000.0 / 7200, false},
    // Where a measurement that forgot the layer's offset would look.
    {"StrokesOutsideTheRectangle", {{0, 0, 100, 100}}, {60, 40}, 9000, 0, false},
    {"FullyCoveredPassesOne", {{0, 0, 100, 100}}, {250, 150}, 9000, 10000.0 / 9000, true},
    {"NothingOpaqueToCover", {}, {250, 150}, 0, 1, true},
};

// Coverage already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Shares : public Coverage, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(Shares, MeasurementReportsCoveredShareOfNinetyPercent) {
    const ShareCase& c = GetParam();
    auto layer = addLayer(c.layer);
    scene::pointAt(host, c.pointer.x, c.pointer.y);
    start(layer);
    // The target is known right after registration, before any tick has run.
    EXPECT_EQ(rub.recordNum(), c.recordNum);

    host.step(kTicksPerCheck);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].type, "process");
    EXPECT_DOUBLE_EQ(heard[0].percent, c.percent);
    // Completion needs a share strictly above 0.94. With a target of 9000, 8460 covered pixels
    // give exactly 0.94 and keep the measurements going, while 8461 end them.
    if (c.completes) {
        EXPECT_EQ(types(), (std::vector<std::string>{"process", "complete"}));
        return;
    }
    host.step(kTicksPerCheck);
    EXPECT_EQ(types(), (std::vector<std::string>{"process", "process"})) << "a share at or under 0.94 never completes";
    EXPECT_DOUBLE_EQ(heard[1].percent, c.percent) << "a pointer held still adds nothing";
}

// The generated names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layers, Shares, ::testing::ValuesIn(kShares),
                         [](const auto& info) { return std::string(info.param.name); });

// --- When the events come.

TEST_F(Coverage, LayerCoveredAtOnceCompletesOnlyAtTheFirstMeasurement) {
    auto layer = addLayer({{0, 0, 100, 100}});
    scene::pointAt(host, 250, 150);
    double registered = host.now();
    start(layer);
    // 113 ticks are about 3767 ms, one tick short of the measurement.
    host.step(kTicksPerCheck - 1);
    EXPECT_TRUE(heard.empty()) << "covered within the first tick, yet nothing before 3800 ms";
    host.step();
    ASSERT_EQ(types(), (std::vector<std::string>{"process", "complete"}));
    EXPECT_NEAR(heard[1].ms - registered, 3800, 1e-6);
}

TEST_F(Coverage, PassingTheThresholdCompletesAtTheNextMeasurement) {
    auto layer = addLayer({{0, 0, 90, 94}, {300, 0, 20, 77}});
    scene::pointAt(host, 245, 147);
    start(layer);
    host.step(kTicksPerCheck);
    ASSERT_EQ(types(), (std::vector<std::string>{"process"}));

    // The far box spans (500, 100) to (520, 177), so a circle of 80 here covers it. With the
    // earlier strokes kept, all 10000 pixels count and the share rises from 0.94 to about 1.11.
    host.move(510, 138);  // over the far box: everything is covered a tick later
    host.step(kTicksPerCheck - 1);
    EXPECT_EQ(heard.size(), 1u);
    host.step();
    EXPECT_EQ(types(), (std::vector<std::string>{"process", "process", "complete"}));
}

TEST_F(Coverage, EachMeasurementCountsOnlyWhatTheStrokesCoverNow) {
    auto layer = addLayer({{0, 0, 600, 300}}, 100, 100);
    scene::pointAt(host, 200, 200);
    start(layer, "erase");
    host.move(400, 200);
    host.step();
    // Calling measure directly avoids waiting out the interval; only a few ticks pass in this
    // test, so no timed measurement adds an event.
    rub.measure();
    ASSERT_EQ(types(), (std::vector<std::string>{"process"}));
    double rubbed = heard[0].percent;
    ASSERT_GT(rubbed, 0);
    rub.measure();
    EXPECT_EQ(heard.back().percent, rubbed) << "measured again, the same strokes";

    // A new radius brings back everything erased: nothing is covered any more.
    rub.setRadius(50);
    // No tick runs between the new radius and this measurement, so no new stroke can hide whether
    // the old ones were dropped.
    rub.measure();
    EXPECT_EQ(heard.back().percent, 0);
    host.move(300, 200);
    host.step();
    rub.measure();
    EXPECT_GT(heard.back().percent, 0);
    EXPECT_LT(heard.back().percent, rubbed) << "half the length at a smaller width";
}

TEST_F(Coverage, ProcessWithItsShareAboveOneComesBeforeCompleteBothBubblingWithTheId) {
    auto layer = addLayer({{0, 0, 100, 100}});
    std::vector<scene::Heard> onLayer;
    scene::listen(*layer, host, onLayer);
    scene::pointAt(host, 250, 150);
    start(layer);
    // The id is set after registration and still has to reach both events.
    rub.setId(7);
    host.step(kTicksPerCheck);

    ASSERT_EQ(types(), (std::vector<std::string>{"process", "complete"}));
    EXPECT_GT(heard[0].percent, 1);
    EXPECT_EQ(heard[0].id, 7);
    EXPECT_EQ(heard[1].id, 7);
    EXPECT_EQ(onLayer.size(), 2u) << "sent on the layer itself";
}

TEST_F(Coverage, CompletionAndRemoveAllReleaseEverythingOnce) {
    // One object serves both rounds, so the second round also shows that it can register a new
    // layer after being released.
    for (bool completeFirst : {false, true}) {
        SCOPED_TRACE(completeFirst ? "after completion" : "while running");
        parent->removeChildren();
        heard.clear();
        auto layer = addLayer({{0, 0, 100, 100}});
        scene::pointAt(host, 250, 150);
        start(layer);
        if (completeFirst) {
            host.step(kTicksPerCheck);
            ASSERT_EQ(heard.size(), 2u);
        }
        rub.removeAll();
        // The second call finds everything already released and must change nothing.
        rub.removeAll();

        EXPECT_EQ(rub.drawMc(), nullptr);
        EXPECT_EQ(rub.myShape(), nullptr);
        EXPECT_EQ(rub.drawLayer(), nullptr);
        EXPECT_EQ(rub.recordNum(), 0);
        EXPECT_EQ(layer->mask(), nullptr);
        EXPECT_EQ(parent->numChildren(), 1) << "the stroke shape left the layer's parent";
        EXPECT_EQ(host.stage().numChildren(), 1) << "the tracking layer left the stage";
        size_t before = heard.size();
        host.step(2 * kTicksPerCheck);
        // Pixels are ARGB, so shifting right by 24 bits leaves the alpha: 0xFF is opaque and 0 is
        // clear.
        EXPECT_EQ(heard.size(), before) << "no measurement after release";
        // In draw mode the whole layer shows once the engine lets it go.
        EXPECT_EQ(scene::shot(host.stage())->getPixel32(205, 105) >> 24, 0xFFu);
    }
}

TEST_F(Coverage, LayerWithoutParentIsLoggedAndLeftAlone) {
    engine::LogCapture log;
    auto orphan = scene::boxes({{0, 0, 10, 10}});
    rub.regsiter(orphan);
    // A full interval passes before the checks, so they also hold after the time at which a
    // measurement would have come.
    host.step(kTicksPerCheck);
    EXPECT_TRUE(log.contains("DrawOrErase"));
    EXPECT_EQ(rub.drawMc(), nullptr);
    EXPECT_EQ(orphan->mask(), nullptr);
}

// --- Erase mode.

struct JumpCase {
    const char* name;
    Point from, to;
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

// The layer spans (100, 100) to (700, 400) on the stage, so both ends of each jump, its midpoint
// and the point beside the line all fall on opaque pixels.
const JumpCase kJumps[] = {
    {"Across", {150, 200}, {550, 200}},
    {"Diagonal", {150, 150}, {600, 350}},
};

class Jumps : public Coverage, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jumps, LiftingAndTouchingElsewhereErasesTheStraightLineBetween) {
    const JumpCase& c = GetParam();
    auto layer = addLayer({{0, 0, 600, 300}}, 100, 100);
    scene::pointAt(host, c.from.x, c.from.y);
    start(layer, "erase");
    EXPECT_EQ(parent->blendMode(), engine::BlendMode::Layer);
    host.step(3);
    // Lifting and touching again happen between two ticks, so the next tick sees only a pointer
    // that is down somewhere else and must join it to the last point.
    host.up(c.from.x, c.from.y);
    host.down(c.to.x, c.to.y);
    host.step();

    Point mid{(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2};
    Point d = c.to - c.from;
    // Turning d by a quarter and scaling it to 60 gives a point 20 beyond the line's half width of
    // 40. For the horizontal jump the midpoint is (350, 200) and this point is (350, 260).
    Point off{mid.x - d.y / d.length() * 60, mid.y + d.x / d.length() * 60};  // beside the 80-wide line
    auto shown = scene::shot(host.stage());
    EXPECT_EQ(shown->getPixel32(int(mid.x), int(mid.y)) >> 24, 0u) << "erased on the way";
    EXPECT_EQ(shown->getPixel32(int(off.x), int(off.y)) >> 24, 0xFFu) << "untouched beside the line";

    // The tracking bitmap has its own position, which is subtracted to turn a stage point into a
    // raster pixel. Its alpha is the reverse of the picture: opaque where the layer was erased.
    const engine::Bitmap& track = *rub.drawLayer();
    auto tracked = [&](Point p) {
        return track.raster()->getPixel32(int(p.x - track.x()), int(p.y - track.y())) >> 24;
    };
    EXPECT_EQ(tracked(mid), 0xFFu) << "the tracking layer counts the line";
    EXPECT_EQ(tracked(off), 0u);
}

INSTANTIATE_TEST_SUITE_P(Erase, Jumps, ::testing::ValuesIn(kJumps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Coverage, NewRadiusInEraseModeBringsBackWhatWasErasedAndStartsAThinnerLine) {
    auto layer = addLayer({{0, 0, 600, 300}}, 100, 100);
    scene::pointAt(host, 200, 200);
    start(layer, "erase");
    host.move(400, 200);
    host.step();
    // The line runs along y = 200 and is 80 wide, so it reaches y = 240 and takes this pixel with
    // it.
    ASSERT_EQ(scene::shot(host.stage())->getPixel32(300, 230) >> 24, 0u);

    // The picture is read again without a tick, so setRadius itself has to bring the pixels back.
    // The next line starts at (400, 200), where the pointer was left.
    rub.setRadius(50);
    EXPECT_EQ(rub.radius(), 50);
    EXPECT_EQ(scene::shot(host.stage())->getPixel32(300, 230) >> 24, 0xFFu) << "erased pixels come back";
    host.move(600, 200);
    host.step();
    auto shown = scene::shot(host.stage());
    EXPECT_EQ(shown->getPixel32(500, 215) >> 24, 0u) << "the new line, 50 wide";
    EXPECT_EQ(shown->getPixel32(500, 230) >> 24, 0xFFu) << "beyond its half width";
    EXPECT_EQ(shown->getPixel32(300, 230) >> 24, 0xFFu) << "the old line stays gone";

    rub.setRadius(0);
    EXPECT_EQ(rub.radius(), 50) << "zero keeps the radius";
}

// --- Rasters in place of vector strokes: what is counted and shown is what circles would give.

class VectorTwin : public Coverage {
protected:
    // A layer with curved edges, off the pixel grid, in a parent off the grid.
    std::shared_ptr<engine::Shape> twinLayer() {
        // The half-clear rectangle overlaps the disc and the position has fractions, so soft edges
        // and partial alpha all enter the comparison.
        auto s = std::make_shared<engine::Shape>();
        s->graphics().beginFill(0x336699);
        s->graphics().drawCircle(150, 120, 110);
        s->graphics().endFill();
        s->graphics().beginFill(0x993366, 0.5);
        s->graphics().drawRect(20, 200, 260, 60);
        s->graphics().endFill();
        s->setPosition(200.5, 100.75);
        return s;
    }

    // Neighbouring points are less than 20 apart, so circles of radius 30 overlap into one band.
    // It starts over the layer and ends past its right edge.
    std::vector<Point> path() const {
        std::vector<Point> p;
        for (int i = 0; i < 40; ++i) p.push_back({260 + 6.3 * i, 250 + 70 * std::sin(i / 4.0)});
        return p;
    }

    // One tick for each point makes every point a stroke position. Forty ticks are about 1333 ms,
    // so the first timed measurement is never reached.
    void rubAlong(const std::vector<Point>& path) {
        for (Point p : path) {
            host.move(p.x, p.y);
            host.step();
        }
    }

    // The share as a literal measurement of vector strokes in stage units gives it.
    static double literalShare(const engine::DisplayObject& layer, const engine::DisplayObject& strokes,
                               engine::Stage& stage) {
        // The layer is drawn from its own bounds and the strokes from the layer's rectangle on the
        // stage. As the layer is only shifted, never scaled or turned, pixel (x, y) is the same
        // spot in both rasters.
        engine::Rectangle b = layer.getBounds(&layer);
        engine::Raster ref(int(b.width), int(b.height), true, 0);
        ref.draw(layer, engine::Matrix::translation(-b.x, -b.y));
        engine::Rectangle r = layer.getRect(&stage);
        engine::Raster shot(ref.width(), ref.height(), true, 0);
        shot.draw(strokes, engine::Matrix::translation(-r.x, -r.y));
        long opaque = 0, both = 0;
        for (int y = 0; y < ref.height(); ++y)
            for (int x = 0; x < ref.width(); ++x) {
                // Being above 0x0FFFFFFF means an alpha of at least 16 of 255, whatever the
                // colour; fainter edge pixels are not counted.
                bool inRef = ref.getPixel32(x, y) > 0x0FFFFFFFu;
                opaque += inRef;
                both += inRef && shot.getPixel32(x, y) > 0x0FFFFFFFu;
            }
        // The cast drops the fraction, so the divisor is a whole number of pixels, like recordNum.
        return double(both) / double(long(opaque * 0.9));
    }

    // The matrix has to be passed in because drawing starts from the object's own coordinates and
    // would otherwise lose its position.
    static std::unique_ptr<engine::Raster> render(const engine::DisplayObject& o) {
        auto r = std::make_unique<engine::Raster>(1280, 768, true, 0);
        r->draw(o, o.matrix());
        return r;
    }

    static int painted(const engine::Raster& r) {
        int n = 0;
        for (uint8_t a : scene::alphas(r)) n += a > 0;
        return n;
    }

    // Both rasters must have the same size, since the first one's length drives the loop. A
    // tolerance of 0 counts every difference in alpha.
    static int differing(const engine::Raster& a, const engine::Raster& b, int tolerance) {
        auto pa = scene::alphas(a), pb = scene::alphas(b);
        int n = 0;
        for (size_t i = 0; i < pa.size(); ++i) n += std::abs(int(pa[i]) - int(pb[i])) > tolerance;
        return n;
    }
};

TEST_F(VectorTwin, DrawModeCountsAndShowsExactlyWhatVectorCirclesWould) {
    parent->setPosition(10.25, 20.5);
    auto layer = twinLayer();
    parent->addChild(layer);
    auto route = path();
    scene::pointAt(host, route[0].x, route[0].y);
    rub.regsiter(layer);
    rub.setRadius(30);
    rubAlong(route);
    rub.measure();

    // One circle a tick, in stage units for the tracking layer and in the parent's for the mask.
    auto inStage = std::make_shared<engine::Shape>(), inParent = std::make_shared<engine::Shape>();
    // Each circle gets a fill of its own; within a single fill, overlapping circles would cut
    // holes in each other by the even-odd rule.
    for (Point p : route) {
        inStage->graphics().beginFill(0xFFFFFF);
        inStage->graphics().drawCircle(p.x, p.y, 30);
        inStage->graphics().endFill();
        inParent->graphics().beginFill(0xFFFFFF);
        inParent->graphics().drawCircle(p.x - 10.25, p.y - 20.5, 30);
        inParent->graphics().endFill();
    }
    ASSERT_EQ(heard.size(), 1u);
    double literal = literalShare(*layer, *inStage, host.stage());
    // Guards against two shares that agree only because both are zero.
    EXPECT_GT(literal, 0.05);
    EXPECT_DOUBLE_EQ(heard[0].percent, literal);

    auto twinParent = std::make_shared<engine::Container>();
    twinParent->setPosition(10.25, 20.5);
    auto twin = twinLayer();
    twinParent->addChild(twin);
    twinParent->addChild(inParent);
    twin->setMask(inParent);
    auto ours = render(*parent);
    EXPECT_EQ(differing(*ours, *render(*twinParent), 0), 0);
    int whole = painted(*render(*twinLayer()));
    EXPECT_GT(painted(*ours), 1000);
    EXPECT_LT(painted(*ours), whole / 2) << "only the rubbed part shows";
}

TEST_F(VectorTwin, EraseModeCountsAndShowsWhatOneVectorLineWouldUpToEdgePixels) {
    auto layer = twinLayer();
    parent->addChild(layer);
    auto route = path();
    scene::pointAt(host, route[0].x, route[0].y);
    rub.regsiter(layer, "erase");
    rub.setRadius(30);
    rubAlong(route);
    rub.measure();

    // One line through every tick's point, the same in the parent (at the origin) and the stage.
    auto line = std::make_shared<engine::Shape>();
    // The width is 30, not 60, because in erase mode the value given to setRadius is the whole
    // width.
    line->graphics().lineStyle(30, 0xFFFFFF);
    line->graphics().moveTo(route[0].x, route[0].y);
    for (Point p : route) line->graphics().lineTo(p.x, p.y);
    ASSERT_EQ(heard.size(), 1u);
    double literal = literalShare(*layer, *line, host.stage());
    EXPECT_GT(literal, 0.05);
    // Where the edges of two segments cross, a pixel may come out a little darker or lighter.
    EXPECT_NEAR(heard[0].percent, literal, 1e-4);

    auto twinParent = std::make_shared<engine::Container>();
    twinParent->setBlendMode(engine::BlendMode::Layer);
    twinParent->addChild(twinLayer());
    // The blend is set only now, after literalShare has drawn the line as ordinary paint. The line
    // is added after the layer so that it cuts into it.
    line->setBlendMode(engine::BlendMode::Erase);
    twinParent->addChild(line);
    auto ours = render(*parent), theirs = render(*twinParent);
    EXPECT_LE(differing(*ours, *theirs, 8), 4) << "only where segment edges cross";
    EXPECT_LT(painted(*ours), painted(*render(*twinLayer())) - 1000) << "the rubbed part is gone";
}

}  // namespace
