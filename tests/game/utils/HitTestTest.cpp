/*
 * Checks pixel-exact overlap between two display objects, both as a yes or no and as a rectangle
 * in stage units. Factories in the case tables build fresh objects for each test, and the fixture
 * puts them on its stage, because an object off the stage overlaps nothing. Simple shapes have
 * answers written out by hand. Harder ones, with soft edges, rotation, erasing or filters, are
 * compared with a reference that paints both objects into one raster and looks for the colour that
 * only shared pixels get. Most comparisons run in both orders, since the two objects are painted
 * differently. The last tests cover very large overlaps and invalid factors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "Scene.h"
#include "engine/display/Filter.h"
#include "engine/geom/ColorTransform.h"
#include "engine/render/SvgArt.h"
#include "game/utils/HitTest.h"

using engine::Rectangle;
using game::HitTest;

namespace {

using Make = std::function<std::shared_ptr<engine::DisplayObject>()>;

class Overlap : public ::testing::Test {
protected:
    // The stage keeps the object alive and gives it stage coordinates; the returned pointer is for
    // the test's own calls.
    std::shared_ptr<engine::DisplayObject> show(const Make& make) {
        auto o = make();
        host.stage().addChild(o);
        return o;
    }
    engine::TestHost host;
};

std::shared_ptr<engine::Shape> ring(double cx, double cy, double outer, double inner) {
    auto s = std::make_shared<engine::Shape>();
    s->graphics().beginFill(0x446688);
    s->graphics().drawCircle(cx, cy, outer);
    s->graphics().drawCircle(cx, cy, inner);  // even-odd: a hole
    s->graphics().endFill();
    return s;
}

// Only two sides are drawn; the fill closes the third.
std::shared_ptr<engine::Shape> triangle(double x1, double y1, double x2, double y2, double x3, double y3) {
    auto s = std::make_shared<engine::Shape>();
    s->graphics().beginFill(0x446688);
    s->graphics().moveTo(x1, y1);
    s->graphics().lineTo(x2, y2);
    s->graphics().lineTo(x3, y3);
    s->graphics().endFill();
    return s;
}

// --- Whether painted pixels meet.

struct HitCase {
    const char* name;
    // These are factories, not objects, because the table is built before any fixture exists and
    // each test needs objects for its own stage.
    Make a, b;
    bool hits;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// The misses have overlapping boxes, except for the last row. Discs of radius 50 at (100, 100) and
// (180, 180) are about 113 apart, more than the 100 their radii reach, yet their boxes share a
// square of 20 by 20. The dot at (380, 300) is 80 from the ring's centre, between the radii 60 and
// 100.
const HitCase kHits[] = {
    {"OverlappingDiscs", [] { return scene::disc(100, 100, 50); }, [] { return scene::disc(170, 100, 50); }, true},
    {"DiscsWhoseBoxesMeetInACorner", [] { return scene::disc(100, 100, 50); },
     [] { return scene::disc(180, 180, 50); }, false},
    {"TrianglesEachSideOfADiagonal", [] { return triangle(0, 0, 100, 0, 0, 100); },
     [] { return triangle(100, 10, 100, 100, 10, 100); }, false},
    {"DotInTheHoleOfARing", [] { return ring(300, 300, 100, 60); }, [] { return scene::disc(300, 300, 40); }, false},
    {"DotOverTheRing", [] { return ring(300, 300, 100, 60); }, [] { return scene::disc(380, 300, 10); }, true},
    {"ApartBoxes", [] { return scene::boxes({{0, 0, 50, 50}}); }, [] { return scene::boxes({{60, 0, 50, 50}}); },
     false},
};

class Hits : public Overlap, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hits, ComplexHitTestObjectSeesOnlyPaintedPixels) {
    // Both objects are on the stage together, but only the two passed in take part in the test.
    auto a = show(GetParam().a), b = show(GetParam().b);
    EXPECT_EQ(HitTest::complexHitTestObject(*a, *b), GetParam().hits);
    EXPECT_EQ(HitTest::complexHitTestObject(*b, *a), GetParam().hits) << "either order";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Hits, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The rectangles.

TEST_F(Overlap, PixelExactRectangleInStageUnitsAtEveryFactor) {
    auto a = show([] { return scene::boxes({{10, 20, 100, 100}}); });
    auto holder = std::make_shared<engine::Container>();
    holder->setScale(2);
    holder->addChild(scene::boxes({{30, 40, 50, 50}}));  // (60, 80, 100, 100) on the stage
    host.stage().addChild(holder);
    // The overlap of 50 by 40 is a whole number of pixels at each factor, even 25 by 20 at 0.5, so
    // the rectangles can be compared exactly.
    for (double factor : {1.0, 2.0, 20.0, 0.5}) {
        SCOPED_TRACE(factor);
        EXPECT_EQ(HitTest::complexIntersectionRectangle(*a, *holder, factor), (Rectangle{60, 80, 50, 40}));
    }
    EXPECT_EQ(HitTest::intersectionRectangle(*a, *holder), (Rectangle{60, 80, 50, 40}));
}

TEST_F(Overlap, BoxOverlapIsEmptyOffTheStageOrApart) {
    auto a = show([] { return scene::boxes({{0, 0, 50, 50}}); });
    auto apart = show([] { return scene::boxes({{80, 80, 50, 50}}); });
    // This one is never added to the stage, although its box matches the first one exactly.
    auto offStage = scene::boxes({{0, 0, 50, 50}});
    EXPECT_TRUE(HitTest::intersectionRectangle(*a, *apart).isEmpty());
    EXPECT_TRUE(HitTest::intersectionRectangle(*a, *offStage).isEmpty());
    EXPECT_TRUE(HitTest::complexIntersectionRectangle(*offStage, *a).isEmpty());
}

TEST_F(Overlap, OverlapTooThinForTheFactorIsEmpty) {
    auto a = show([] { return scene::boxes({{0, 0, 50, 50}}); });
    auto b = show([] { return scene::boxes({{49.8, 0, 50, 50}}); });  // 0.2 wide
    // At factor 2 the overlap is 0.4 of a pixel wide and rounds down to no pixels; at factor 20 it
    // is 4 pixels wide and is found.
    EXPECT_TRUE(HitTest::complexIntersectionRectangle(*a, *b, 2).isEmpty());
    EXPECT_FALSE(HitTest::complexIntersectionRectangle(*a, *b, 20).isEmpty());
}

// Red for the first, white by difference for the second, then the pixels that are 0xFF00FFFF.
Rectangle paintedRedAndWhite(const engine::DisplayObject& a, const engine::DisplayObject& b, double factor) {
    Rectangle r = HitTest::intersectionRectangle(a, b);
    // The casts drop part pixels, so an overlap thinner than one pixel gives a raster with nothing
    // in it. The ground is opaque black, which the difference below relies on.
    engine::Raster raster(int(r.width * factor), int(r.height * factor), false, 0xFF000000);
    // Takes an object's own coordinates to the stage, moves the corner of the overlap to the
    // origin and then enlarges. Scaling before the shift would leave the shift in the wrong units.
    auto place = [&](const engine::DisplayObject& o) {
        return o.concatenatedMatrix()
            .then(engine::Matrix::translation(-r.x, -r.y))
            .then(engine::Matrix::scaling(factor, factor));
    };
    // The offsets push red and alpha to full and green and blue to zero, so the object's own
    // colours do not matter.
    raster.draw(a, place(a), engine::ColorTransform{1, 1, 1, 1, 255, -255, -255, 255});
    // Difference with white inverts what lies below: red FF0000 becomes 00FFFF where both paint,
    // while black becomes FFFFFF where only the second does. That leaves 00FFFF as the mark of a
    // shared pixel.
    raster.draw(b, place(b), engine::ColorTransform{1, 1, 1, 1, 255, 255, 255, 255}, engine::BlendMode::Difference);
    Rectangle hit = raster.getColorBoundsRect(0xFFFFFFFF, 0xFF00FFFF);
    if (hit.isEmpty()) return {};
    // Pixel positions are divided by the factor and shifted back by the overlap's corner to return
    // to stage units.
    return {hit.x / factor + r.x, hit.y / factor + r.y, hit.width / factor, hit.height / factor};
}

// --- The same answers as the literal algorithm at the drops' factor 20, over shapes that
// overlap, touch or keep apart inside their boxes, across several tiles of the overlap raster.

std::shared_ptr<engine::DisplayObject> flower(double x, double y, double scale = 1, double rotation = 0) {
    // The macro must expand to a string literal, because it is joined to the path as an adjacent
    // literal.
    auto art = std::make_shared<engine::SvgArt>(GLINTORA_TEST_DATA "/render/flower.svg", "flower");
    art->setPosition(x, y);
    art->setScale(scale);
    art->setRotation(rotation);
    return art;
}

std::shared_ptr<engine::DisplayObject> turned(std::shared_ptr<engine::DisplayObject> o, double x, double y,
                                              double degrees) {
    // Rotation is about the object's own origin, so a box drawn from -20 to 20 turns about its
    // centre.
    o->setPosition(x, y);
    o->setRotation(degrees);
    return o;
}

struct LiteralCase {
    const char* name;
    Make a, b;
};

void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.name; }

// Two discs whose centres are `distance` apart along the diagonal: their boxes overlap in a corner.
// A sticker as the panel has it: its art over a nearly clear rounded square, in a holder.
std::shared_ptr<engine::DisplayObject> sticker(double x, double y, double scale) {
    // An alpha of 0.01 is almost invisible but still paint, so the square can make a sticker
    // overlap where its art does not.
    auto square = std::make_shared<engine::Shape>();
    square->graphics().beginFill(0xFFFFFF, 0.01);
    square->graphics().drawRoundRect(-24, -24, 48, 48, 12, 12);
    square->graphics().endFill();
    auto art = flower(-24, -24);
    auto inner = std::make_shared<engine::Container>();
    inner->addChild(art);
    auto holder = std::make_shared<engine::Container>();
    // The square is child 0 and the container with the art is child 1; the visibility test below
    // relies on this order.
    holder->addChild(square);
    holder->addChild(inner);
    holder->setPosition(x, y);
    holder->setScale(scale);
    return holder;
}

// Discs in one container, drawn in turn; only the last may reach the other object.
std::shared_ptr<engine::DisplayObject> discsInTurn(std::vector<std::pair<double, double>> centres) {
    auto holder = std::make_shared<engine::Container>();
    for (auto [x, y] : centres) holder->addChild(scene::disc(x, y, 8));
    return holder;
}

LiteralCase diagonalDiscs(const char* name, double distance) {
    // Splitting the distance over both axes keeps it exact along the diagonal. The radii add up to
    // 100, so 100 is tangent, and at factor 20 a distance of 100.04 leaves a gap of 0.8 of a pixel
    // and 100.25 one of 5 pixels.
    double d = distance / std::sqrt(2.0);
    return {name, [] { return scene::disc(100.3, 100.6, 50); }, [d] { return scene::disc(100.3 + d, 100.6 + d, 50); }};
}

// The geometry sits close to the limit on purpose. Discs of radius 8 at (50, 50) and (61.2, 61.2)
// are about 15.84 apart and overlap, while (61.6, 61.6) makes it about 16.40 and they do not. The
// dot of radius 39.9 is half a unit off centre in a hole of radius 40, so it crosses the ring's
// inner edge on one side by 0.4.
const LiteralCase kLiteral[] = {
    {"OverlappingDiscs", [] { return scene::disc(100, 100, 50); }, [] { return scene::disc(170.25, 101.5, 50); }},
    diagonalDiscs("TangentDiscs", 100),
    diagonalDiscs("DiscsAHairApartShareSoftEdges", 100.04),
    diagonalDiscs("DiscsAFewPixelsApart", 100.25),
    diagonalDiscs("DiscsAHairOver", 99.96),
    {"TrianglesEachSideOfADiagonal", [] { return triangle(0, 0, 100, 0, 0, 100); },
     [] { return triangle(100, 0.05, 100, 100, 0.05, 100); }},
    {"TrianglesSharingTheDiagonal", [] { return triangle(0, 0, 100, 0, 0, 100); },
     [] { return triangle(100, 0, 100, 100, 0, 100); }},
    {"TurnedSquaresEdgeToEdge", [] { return turned(scene::boxes({{-20, -20, 40, 40}}), 100.5, 100, 45); },
     [] { return turned(scene::boxes({{-20, -20, 40, 40}}), 100.5 + 40 * std::sqrt(0.5), 100 + 40 * std::sqrt(0.5), 45); }},
    {"DotInTheHoleOfARing", [] { return ring(300, 300, 60, 40); }, [] { return scene::disc(300.5, 300, 39.9); }},
    {"DotInACornerFarFromTheMiddle", [] { return ring(300, 300, 60, 59); }, [] { return scene::disc(342.4, 258, 1.5); }},
    {"FlowerOverADisc", [] { return flower(80.4, 60.7, 1.3, 20); }, [] { return scene::disc(120, 100, 30); }},
    {"FlowersPetalToPetal", [] { return flower(0, 0, 2); }, [] { return flower(84.5, 37.2, 2, 90); }},
    {"FlowerBesideATriangle", [] { return flower(10, 10); }, [] { return triangle(58, 10, 58, 58, 46, 58); }},
    {"StickerOnATriangle", [] { return sticker(60.3, 60.8, 1.7); }, [] { return triangle(0, 0, 120, 0, 0, 120); }},
    {"StickerCornerNearATriangle", [] { return sticker(110, 110, 1.3); }, [] { return triangle(0, 0, 160, 0, 0, 160); }},
    {"StickerBesideADisc", [] { return sticker(60, 60, 1); }, [] { return scene::disc(84 + 20 * std::sqrt(0.5) + 0.5, 84 + 20 * std::sqrt(0.5) + 0.5, 20); }},
    {"OnlyTheLastDiscReaches", [] { return discsInTurn({{10, 10}, {90, 10}, {50, 50}}); }, [] { return scene::disc(61.2, 61.2, 8); }},
    {"NoDiscReaches", [] { return discsInTurn({{10, 10}, {90, 10}, {50, 50}}); }, [] { return scene::disc(61.6, 61.6, 8); }},
    {"DotInADiscsErasedMiddle",
     [] {
         // The dot lies wholly inside the erased radius of 15; what counts as painted there is
         // left to the reference drawing.
         auto holder = std::make_shared<engine::Container>();
         holder->addChild(scene::disc(60, 60, 30));
         auto hole = scene::disc(60, 60, 15);
         hole->setBlendMode(engine::BlendMode::Erase);
         holder->addChild(hole);
         return std::static_pointer_cast<engine::DisplayObject>(holder);
     },
     [] { return scene::disc(60.4, 59.8, 10); }},
    {"FadedAndTintedInContainers",
     [] {
         // Scaled by 1.5, the disc is centred on (90, 90) with radius 60, so it reaches into the
         // box that starts at x = 100. Its alpha of 0.02 must still count as paint.
         auto holder = std::make_shared<engine::Container>();
         auto faded = scene::disc(60, 60, 40);
         faded->setAlpha(0.02);
         holder->addChild(faded);
         holder->setScale(1.5);
         return std::static_pointer_cast<engine::DisplayObject>(holder);
     },
     [] {
         auto holder = std::make_shared<engine::Container>();
         auto tinted = scene::boxes({{100, 40, 50, 90}});
         // Halves red and alpha and adds 20 to red, so the box is both tinted and half clear.
         tinted->setColorTransform(engine::ColorTransform{0.5, 1, 1, 0.5, 20, 0, 0, 0});
         holder->addChild(tinted);
         return std::static_pointer_cast<engine::DisplayObject>(holder);
     }},
    {"GlowingDiscNearASquare",
     [] {
         // The disc ends at x = 130 and the square starts at 127.5, so they overlap without the
         // glow.
         auto d = scene::disc(100, 100, 30);
         engine::GlowFilter glow;
         glow.color = 0xFFFF00;
         glow.blurX = glow.blurY = 6;
         glow.strength = 10;
         d->setFilters({glow});
         return std::static_pointer_cast<engine::DisplayObject>(d);
     },
     [] { return scene::boxes({{127.5, 60, 40, 80}}); }},
};

class SameAsLiteral : public Overlap, public ::testing::WithParamInterface<LiteralCase> {};

// Red for the first, white by difference for the second, then the pixels that are 0xFF00FFFF.
Rectangle paintedRedAndWhite(const engine::DisplayObject& a, const engine::DisplayObject& b, double factor);

TEST_P(SameAsLiteral, AtFactor20InEitherOrder) {
    auto a = show(GetParam().a), b = show(GetParam().b);
    // Without overlapping boxes both answers would be empty and the comparison would prove
    // nothing.
    ASSERT_FALSE(HitTest::intersectionRectangle(*a, *b).isEmpty()) << "the boxes must overlap";
    for (auto [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
        Rectangle literal = paintedRedAndWhite(*first, *second, 20);
        EXPECT_EQ(HitTest::complexIntersectionRectangle(*first, *second, 20), literal);
        // The yes or no answer must agree with the rectangle: a hit exactly when the reference is
        // not empty.
        EXPECT_EQ(HitTest::complexHitTestObject(*first, *second, 20), !literal.isEmpty());
    }
}

TEST_F(Overlap, EveryPartOfAStickerShowsAsBeforeAfterATest) {
    auto a = show([] { return sticker(60, 60, 1.5); });
    auto b = show([] { return triangle(0, 0, 120, 0, 0, 120); });
    // A part that is hidden from the start must still be hidden afterwards, so switching
    // everything visible at the end would fail here.
    auto hidden = scene::disc(60, 60, 5);
    hidden->setVisible(false);
    a->asContainer()->addChild(hidden);
    ASSERT_TRUE(HitTest::complexHitTestObject(*a, *b, 20));
    std::vector<bool> shown;
    for (int i = 0; i < a->asContainer()->numChildren(); ++i) shown.push_back(a->asContainer()->getChildAt(i)->visible());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
    // The art sits one level deeper, inside the inner container, and has to be visible again too.
    EXPECT_TRUE(a->asContainer()->getChildAt(1)->asContainer()->getChildAt(0)->visible());
}

INSTANTIATE_TEST_SUITE_P(Shapes, SameAsLiteral, ::testing::ValuesIn(kLiteral),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Filtered drawings (a glow spreads paint over the tiles' edges, an inner glow lights any edge
// it is given): the same answers as the literal algorithm, which draws the whole raster at once.
// At factor 20 these overlaps span several 512-pixel tiles, and each case has a tile edge where
// only the pixels around a tile give the right answer.

// The object inside a holder (a drawing's own filters are not drawn when it is drawn on its own,
// only those of what it holds).
std::shared_ptr<engine::DisplayObject> held(std::shared_ptr<engine::DisplayObject> o, engine::FilterList filters) {
    o->setFilters(std::move(filters));
    auto holder = std::make_shared<engine::Container>();
    holder->addChild(o);
    return holder;
}

engine::GlowFilter glow(bool inner = false, bool knockout = false) {
    engine::GlowFilter g{0xFFFF00, 1, 6, 6, 10, 1};  // the accessory screen's highlight
    // An inner glow lies inside the shape's edges, and knockout removes the shape's own fill, so
    // together they leave only the lit rim.
    g.inner = inner;
    g.knockout = knockout;
    return g;
}

// A band lit only along its inner edges: the middle is clear.
std::shared_ptr<engine::DisplayObject> litFrame(double x, double y, double w, double h) {
    return held(scene::boxes({{x, y, w, h}}), {glow(true, true)});
}

// A bar from (20, 20) over the frame of (0, 0, 120, 80), with dots beyond its corners so that the
// overlap is the frame's box (a raster cutting the frame would light it along the cut).
std::shared_ptr<engine::DisplayObject> barOverAFrame(double width) {
    // The dots stretch the box to (-11, -11) and (131, 91), around the whole frame. At factor 20
    // the overlap is then 2400 by 1600 pixels, or 5 by 4 tiles.
    auto holder = std::make_shared<engine::Container>();
    holder->addChild(scene::boxes({{20, 20, width, 40}}));
    holder->addChild(scene::disc(-10, -10, 1));
    holder->addChild(scene::disc(130, 90, 1));
    return holder;
}

// The triangles each side of the diagonal of a 100-unit square, `gap` apart along the sides.
std::shared_ptr<engine::DisplayObject> upperLeft() { return triangle(0, 0, 100, 0, 0, 100); }
// The facing sides lie on x + y = 100 and x + y = 100 + gap, so they are gap / sqrt(2) apart. A
// gap of 3 is about 2.1 units, within one glow's reach, and 6 is about 4.2, beyond it. A gap of 7
// is about 4.9, which two glows of about 3 each can bridge.
std::shared_ptr<engine::DisplayObject> lowerRight(double gap) { return triangle(100, gap, 100, 100, gap, 100); }

struct FilteredCase {
    const char* name;
    Make a, b;
    bool hits;
};

void PrintTo(const FilteredCase& c, std::ostream* os) { *os << c.name; }

// The glow reaches about 3 units (a 6-unit blur); the triangles' gap is sqrt(2) times their distance.
const FilteredCase kFiltered[] = {
    {"GlowingDiscsOverlapping", [] { return held(scene::disc(100, 100, 40), {glow()}); },
     [] { return held(scene::disc(160, 110, 40), {glow()}); }, true},
    {"GlowReachesAcrossTheDiagonal", [] { return held(upperLeft(), {glow()}); }, [] { return lowerRight(3); }, true},
    {"GlowStopsShortOfTheDiagonal", [] { return held(upperLeft(), {glow()}); }, [] { return lowerRight(6); }, false},
    {"GlowsMeetOnTheDiagonal", [] { return held(upperLeft(), {glow()}); },
     [] { return held(lowerRight(7), {glow()}); }, true},
    {"ShadowFallsOverTheDiagonal", [] { return held(upperLeft(), {engine::DropShadowFilter{8, 90}}); },
     [] { return lowerRight(5); }, true},
    {"BlurSpreadsOverTheDiagonal", [] { return held(upperLeft(), {engine::BlurFilter{10, 10, 2}}); },
     [] { return lowerRight(5); }, true},
    {"GlowOfAGlowReachesFurther", [] { return held(held(upperLeft(), {glow()}), {glow()}); },
     [] { return lowerRight(7); }, true},
    {"BarInTheClearMiddleOfALitFrame", [] { return litFrame(0, 0, 120, 80); }, [] { return barOverAFrame(80); },
     false},
    {"BarOverTheLitEdgeOfAFrame", [] { return litFrame(0, 0, 120, 80); }, [] { return barOverAFrame(99); }, true},
    // The whole raster cuts the frame at its own edges, and the frame is lit there.
    {"FrameCutAtTheOverlapsEdges", [] { return litFrame(-40, 0, 240, 120); },
     [] { return scene::boxes({{-10, 40, 12, 40}}); }, true},
};

class FilteredSameAsLiteral : public Overlap, public ::testing::WithParamInterface<FilteredCase> {};

TEST_P(FilteredSameAsLiteral, AtFactor20InEitherOrder) {
    auto a = show(GetParam().a), b = show(GetParam().b);
    ASSERT_FALSE(HitTest::intersectionRectangle(*a, *b).isEmpty()) << "the boxes must overlap";
    for (auto [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
        Rectangle literal = paintedRedAndWhite(*first, *second, 20);
        // The expected hit is checked against the reference, not the code under test, so a row
        // whose shapes no longer show what it is named for is reported as such.
        EXPECT_EQ(literal.isEmpty(), !GetParam().hits) << "the case is not what its name says";
        EXPECT_EQ(HitTest::complexIntersectionRectangle(*first, *second, 20), literal);
        EXPECT_EQ(HitTest::complexHitTestObject(*first, *second, 20), !literal.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FilteredSameAsLiteral, ::testing::ValuesIn(kFiltered),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Overlap, SameRectangleAsPaintingRedAndWhiteByDifference) {
    auto disc = show([] { return scene::disc(203.3, 151.7, 60); });
    auto bar = show([] {
        // The bar is centred on its own origin, so it turns and stretches about (250.5, 190.25), a
        // point just outside the disc, and one end reaches into it.
        auto s = scene::boxes({{-80, -12, 160, 24}});
        s->setPosition(250.5, 190.25);
        s->setRotation(33);
        s->setScaleX(1.3);
        return s;
    });
    for (double factor : {1.0, 2.0, 7.0}) {
        SCOPED_TRACE(factor);
        Rectangle literal = paintedRedAndWhite(*disc, *bar, factor);
        ASSERT_FALSE(literal.isEmpty());
        EXPECT_EQ(HitTest::complexIntersectionRectangle(*disc, *bar, factor), literal);
    }
}

TEST_F(Overlap, HugeOverlapIsSampledWithinTheRasterCap) {
    auto a = show([] { return scene::boxes({{0, 0, 3000, 3000}}); });
    auto b = show([] { return scene::boxes({{1000, 1500, 3000, 3000}}); });
    // The overlap is 2000 by 1500 units, which at factor 20 would need 40000 by 30000 pixels.
    // Coarser sampling shifts the edges, so each value is allowed to be off by one unit.
    Rectangle hit = HitTest::complexIntersectionRectangle(*a, *b, 20);
    EXPECT_NEAR(hit.x, 1000, 1);
    EXPECT_NEAR(hit.y, 1500, 1);
    EXPECT_NEAR(hit.width, 2000, 1);
    EXPECT_NEAR(hit.height, 1500, 1);
}

// --- Errors.

class BadFactors : public Overlap, public ::testing::WithParamInterface<double> {};

TEST_P(BadFactors, FailWithError5001) {
    // The discs overlap, so an early empty answer cannot take the place of the error.
    auto a = show([] { return scene::disc(100, 100, 50); });
    auto b = show([] { return scene::disc(120, 100, 50); });
    try {
        // Reaching this line means nothing was thrown; without it the test would pass silently.
        HitTest::complexIntersectionRectangle(*a, *b, GetParam());
        FAIL() << "no error";
    } catch (const game::ArgumentError& e) {
        // The text is compared letter by letter, including the spelling of its last word.
        EXPECT_STREQ(e.what(), "ArgumentError: Error #5001: Invalid value for accurracy");
        EXPECT_EQ(e.code(), 5001);
    }
    EXPECT_THROW(HitTest::complexHitTestObject(*a, *b, GetParam()), game::ArgumentError);
}

INSTANTIATE_TEST_SUITE_P(ZeroOrLess, BadFactors, ::testing::Values(0.0, -2.5));

}  // namespace
