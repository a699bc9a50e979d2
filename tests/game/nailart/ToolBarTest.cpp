#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>

#include "NailArtStage.h"
#include "engine/render/ArtCache.h"

using game::UIToolBar;

// A decoration placed on the left palm with its tool bar, at scale 1 (the bar's space is the
// stage's, moved to the drop point).
class ToolBar : public NailArtStage {
protected:
    void SetUp() override {
        NailArtStage::SetUp();
        decoration = placeDecoration(8, palm());
        ASSERT_NE(decoration, nullptr);
        ASSERT_TRUE(toolBar()->visible());
        ASSERT_EQ(toolBar()->decoration(), decoration);
    }
    // Drags the handle so that the pointer ends at `at` of the bar's space.
    void handleTo(engine::Point at, int steps = 8) {
        drag(centreOf("toolBar.con.ctrlBtn"), toolBar()->localToGlobal(at), steps);
    }
    std::shared_ptr<engine::DisplayObject> con() const { return child("toolBar.con"); }

    std::shared_ptr<engine::DisplayObject> decoration;
};

TEST_F(ToolBar, TheBarIsPlacedAtTheDropWithTheDecorationsSize) {
    EXPECT_NEAR(toolBar()->x(), palm().x, 1e-9);
    EXPECT_NEAR(toolBar()->y(), palm().y, 1e-9);
    EXPECT_DOUBLE_EQ(toolBar()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(con()->scaleX(), decoration->scaleX());
    EXPECT_NEAR(toolBar()->baseRadius(), std::hypot(54, 54), 1e-9);
}

struct HandleCase {
    double x, y;      // the pointer, in the bar's space
    double rotation;  // as kept, in -180..180
};

class Handle : public ToolBar, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(Handle, TurnsTheDecorationByThePointersAngleAndSizesItByItsDistance) {
    const HandleCase c = GetParam();
    handleTo({c.x, c.y});
    double scale = std::hypot(c.x, c.y) / toolBar()->baseRadius();
    EXPECT_NEAR(con()->rotation(), c.rotation, 1e-9);
    EXPECT_NEAR(con()->scaleX(), scale, 1e-9);
    EXPECT_NEAR(decoration->rotation(), c.rotation, 1e-9);
    EXPECT_NEAR(decoration->scaleX(), scale, 1e-9);
    EXPECT_NEAR(decoration->scaleY(), scale, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Directions, Handle,
                         ::testing::Values(HandleCase{100, 0, 135},        // straight right
                                           HandleCase{0, 100, -135},       // straight below (225)
                                           HandleCase{-60, -60, 0},        // up-left at 45: as drawn
                                           HandleCase{0, -100, 45},        // straight up
                                           HandleCase{-100, 0, -45},       // straight left
                                           HandleCase{70, 70, 180}));      // down-right

TEST_F(ToolBar, TheScaleStaysBetweenAFifthAndTwiceHoweverFarThePointerGoes) {
    struct Case {
        engine::Point at;
        double scale;
    };
    for (Case c : {Case{{1000, 0}, UIToolBar::MAX_SCALE}, Case{{-4, -4}, UIToolBar::MIN_SCALE},
                   Case{{0, 600}, UIToolBar::MAX_SCALE}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        handleTo(c.at);
        EXPECT_DOUBLE_EQ(con()->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(decoration->scaleX(), c.scale);
    }
}

TEST_F(ToolBar, OnTheOriginTheHandleLeavesScaleAndTurnAsTheyAre) {
    handleTo({100, 0});
    double scale = con()->scaleX(), rotation = con()->rotation();
    handleTo({0, 0}, 1);  // one move, straight onto the origin
    EXPECT_DOUBLE_EQ(con()->scaleX(), scale);
    EXPECT_DOUBLE_EQ(con()->rotation(), rotation);
    EXPECT_DOUBLE_EQ(decoration->scaleX(), scale);
}

TEST_F(ToolBar, TheNextDropKeepsTheBarsTurnAndTakesTheNewDecorationsSize) {
    handleTo({100, 0});
    auto second = placeDecoration(9, palm(true));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(toolBar()->decoration(), second);
    EXPECT_DOUBLE_EQ(con()->rotation(), 135);
    EXPECT_DOUBLE_EQ(con()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(second->rotation(), 0);
}

TEST_F(ToolBar, CloseRemovesOnlyTheDecorationTheBarIsOn) {
    auto second = placeDecoration(2, palm(true));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(icons().numChildren(), 2);
    tapChild("toolBar.con.closeBtn");
    EXPECT_FALSE(toolBar()->visible());
    ASSERT_EQ(icons().numChildren(), 1);
    EXPECT_EQ(icons().getChildAt(0), decoration);
}

TEST_F(ToolBar, PressingThePlacedDecorationHidesTheBarUntilItIsDroppedAgain) {
    auto at = centre(*decoration);
    host.down(at.x, at.y);
    host.step();
    EXPECT_FALSE(toolBar()->visible());
    host.move(at.x + 30, at.y);
    host.step();
    host.up(at.x + 30, at.y);
    host.step();
    EXPECT_TRUE(toolBar()->visible());
    EXPECT_EQ(icons().numChildren(), 1);
}

// The first drop shows the decoration where the drag ends and the bar round it, which the screen
// has not drawn before: their rasters are made on the worker while the drag runs, so the drop's
// frame, drawn as the window draws it, makes none.
TEST_F(NailArtStage, TheDropsFrameFindsTheDecorationAndItsBarMade) {
    showPanel(5);
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 768);
    engine::ArtCache& cache = host.stage().artCache();
    auto frame = [&] {
        host.step();
        host.drawFrame(screen);
    };
    engine::Point from = centreOf("bsMc.decorations.g_3_8"), to = palm();
    cache.finishWarming();
    size_t heldElsewhere = cache.heldPixels();  // what the screen keeps for itself
    host.down(from.x, from.y);
    frame();
    for (int i = 1; i <= 8; ++i) {
        host.move(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
        frame();
    }
    cache.finishWarming();
    frame();
    EXPECT_GT(cache.heldPixels(), heldElsewhere) << "the drop's art is kept while the drag runs";
    size_t before = cache.rasterisations();
    host.up(to.x, to.y);
    frame();
    EXPECT_TRUE(toolBar()->visible());
    EXPECT_EQ(cache.rasterisations(), before) << "nothing was rasterised on the drop's frame";
    EXPECT_EQ(cache.heldPixels(), heldElsewhere) << "let go once dropped";
    cairo_surface_destroy(screen);
}
