/*
 * Drives the zoom knob and drags the hand, then checks the hand's scale and position and what a
 * press on it finds. Zoom comes first in most of the tests because a hand at scale 1 doesn't pan.
 * Pointer positions are worked out again after a zoom or pan, since the palm and the markers move
 * with the hand. The later tests cover how zooming and pressing interact with a placed decoration
 * and its tool bar.
 */
#include <gtest/gtest.h>

#include "NailArtStage.h"
#include "engine/display/Stage.h"

using game::UIGamePage2;

using ZoomPan = NailArtStage;

struct SlideCase {
    double barX;       // where the knob is dragged to, on the bar
    double knobX;      // where it stops
    double handScale;  // and the zoom it gives
};

class Slider : public NailArtStage, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slider, TheKnobStaysOnItsGrooveAndSetsTheZoom) {
    const SlideCase c = GetParam();
    zoomTo(c.barX);
    EXPECT_DOUBLE_EQ(child("pBar.slideMc")->x(), c.knobX);
    EXPECT_DOUBLE_EQ(hand->scaleX(), c.handScale);
    EXPECT_DOUBLE_EQ(hand->scaleY(), c.handScale);
}

INSTANTIATE_TEST_SUITE_P(Ends, Slider,
                         ::testing::Values(SlideCase{-200, 55, 1.8}, SlideCase{55, 55, 1.8}, SlideCase{155, 155, 1.4},
                                           SlideCase{230.6, 230.6, 1.096}, SlideCase{255, 255, 1},
                                           SlideCase{900, 255, 1}));

TEST_F(ZoomPan, TheRightEndBringsAZoomedAndPannedHandBackHome) {
    zoomTo(55);
    drag(palm(true), palm(true) + engine::Point{120, 60});
    // Without a real pan first, the home checks below would pass without proving anything.
    ASSERT_NE(hand->x(), UIGamePage2::HOME_X) << "the zoomed hand was not panned";
    zoomTo(400);
    EXPECT_DOUBLE_EQ(hand->scaleX(), 1);
    EXPECT_DOUBLE_EQ(hand->x(), UIGamePage2::HOME_X);
    EXPECT_DOUBLE_EQ(hand->y(), UIGamePage2::HOME_Y);
}

TEST_F(ZoomPan, APressOnThePalmsFindsTheHandPicture) {
    EXPECT_EQ(host.stage().targetAt(palm(false))->name(), "bgMc");
    EXPECT_EQ(host.stage().targetAt(palm(true))->name(), "bgMc");
    zoomTo(55);
    EXPECT_EQ(host.stage().targetAt(palm(true))->name(), "bgMc");
}

TEST_F(ZoomPan, AtScaleOneAPanLeavesTheHandWhereItIs) {
    for (engine::Point by : {engine::Point{80, 0}, {-80, 0}, {0, 80}, {0, -80}, {60, -60}, {-60, 60}}) {
        SCOPED_TRACE(testing::Message() << by.x << ", " << by.y);
        drag(palm(), palm() + by);
        EXPECT_DOUBLE_EQ(hand->x(), UIGamePage2::HOME_X);
        EXPECT_DOUBLE_EQ(hand->y(), UIGamePage2::HOME_Y);
    }
}

// Marker s1 may not move right of or above its home place, nor s2 left of or below its own, so the
// zoomed hand still spans the area between them. The cases build on each other: the hand isn't put
// back between drags, which is why the start position is read anew each time.
TEST_F(ZoomPan, AZoomedPanKeepsTheHomeAreaCovered) {
    // The markers with the hand at home at scale 1.
    const engine::Point s1Home = markerOnStage("s1"), s2Home = markerOnStage("s2");
    zoomTo(55);
    struct PanCase {
        engine::Point by;
        bool movesX, movesY;
    };
    // At 1.8 the hand may go right and down freely, but barely left and up.
    const PanCase cases[] = {{{150, 100}, true, true}, {{-300, 0}, true, false}, {{0, -400}, false, true},
                             {{600, 600}, true, true}};
    for (const PanCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x << ", " << c.by.y);
        engine::Point before{hand->x(), hand->y()};
        drag(palm(true), palm(true) + c.by, 30);
        engine::Point s1 = markerOnStage("s1"), s2 = markerOnStage("s2");
        EXPECT_LE(s1.x, s1Home.x + 1e-9);
        EXPECT_GE(s1.y, s1Home.y - 1e-9);
        EXPECT_GE(s2.x, s2Home.x - 1e-9);
        EXPECT_LE(s2.y, s2Home.y + 1e-9);
        EXPECT_EQ(hand->x() != before.x, c.movesX);
        EXPECT_EQ(hand->y() != before.y, c.movesY);
    }
}

TEST_F(ZoomPan, APressOnAPlacedDecorationPicksItUpInsteadOfPanning) {
    zoomTo(55);
    auto decoration = placeDecoration(1, palm(true));
    ASSERT_NE(decoration, nullptr);
    // This is where the zoomed hand stands now, not HOME_X and HOME_Y.
    engine::Point home{hand->x(), hand->y()};
    auto at = centre(*decoration);
    drag(at, at + engine::Point{120, 80});
    EXPECT_DOUBLE_EQ(hand->x(), home.x);
    EXPECT_DOUBLE_EQ(hand->y(), home.y);
    // Dropped again on the hand: one decoration, where the finger lifted.
    ASSERT_EQ(icons().numChildren(), 1);
    auto moved = icons().getChildAt(0);
    // Picking up and dropping again leaves a new object in the container, so a pointer kept from
    // before the drag no longer stands for the placed decoration.
    EXPECT_NE(moved, decoration);
    EXPECT_NEAR(centre(*moved).x, at.x + 120, 2);
    EXPECT_NEAR(centre(*moved).y, at.y + 80, 2);
}

TEST_F(ZoomPan, TheKnobAndAPressOnTheHandPictureHideTheToolBar) {
    ASSERT_NE(placeDecoration(3, palm()), nullptr);
    EXPECT_TRUE(toolBar()->visible());
    tapAt(palm() + engine::Point{0, 60});
    EXPECT_FALSE(toolBar()->visible());

    // The bar is already hidden by the press, so a second drop brings it back before the knob is
    // tried.
    ASSERT_NE(placeDecoration(4, palm()), nullptr);
    EXPECT_TRUE(toolBar()->visible());
    zoomTo(200);
    EXPECT_FALSE(toolBar()->visible());
}
