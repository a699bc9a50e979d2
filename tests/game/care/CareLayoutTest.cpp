#include <gtest/gtest.h>

#include <string>

#include "game/GameFixture.h"
#include "game/ui/screens/UIGamePage1.h"
#include "game/utils/Cursor.h"

using game::UIGamePage1;

namespace {

// The stage, and the bathroom window's round frame as tools/art/shellart/backgrounds.py draws it
// in bg_game2 (in the background's units, the stage's at the screen's home; it zooms with the
// screen): centre and outer radius.
const engine::Rectangle kStage{0, 0, 1280, 768};
constexpr double kWindowX = 640, kWindowY = 140, kWindowOuterR = 80;
// How far a control keeps from the stage's edge, so that the screen's frame never clips it.
constexpr double kEdgeMargin = 6;

bool onStage(const engine::Rectangle& r, double margin = 0) {
    return r.x >= kStage.x + margin && r.y >= kStage.y + margin && r.right() <= kStage.right() - margin &&
           r.bottom() <= kStage.bottom() - margin;
}

std::string describe(const engine::Rectangle& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") - (" +
           std::to_string(int(r.right())) + ", " + std::to_string(int(r.bottom())) + ")";
}

}  // namespace

// The hand-care screen with its real steps, started at one menu frame: the more-games button and
// the tool of every step must be wholly on the stage, zoomed for the nail steps or not.
class CareLayout : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(startGame());
        showScreen("game2");
        screen = root->getChild<UIGamePage1>("gamePage1");
        ASSERT_NE(screen, nullptr);
    }

    // Presses the menu's button for `frame`, where the player presses it: its centre.
    void startStep(int frame) {
        screen->bsMc()->gotoAndStop(frame);
        auto c = screen->bsMc()->getBounds(&host.stage()).center();
        host.tap(c.x, c.y);
        host.step();
    }

    engine::Rectangle onStageBounds(const engine::DisplayObject& o) { return o.getBounds(&host.stage()); }

    void expectMoreGamesClear(const std::string& when) {
        SCOPED_TRACE(when);
        auto more = screen->getChildByName("moreBtn");
        ASSERT_NE(more, nullptr);
        engine::Rectangle b = onStageBounds(*more);
        EXPECT_TRUE(onStage(b, kEdgeMargin)) << "more games at " << describe(b);
        // The window's frame in stage units at the screen's present zoom.
        engine::Point c = screen->localToGlobal({kWindowX - UIGamePage1::HOME_X, kWindowY - UIGamePage1::HOME_Y});
        double r = kWindowOuterR * screen->scaleX();
        engine::Rectangle window{c.x - r, c.y - r, 2 * r, 2 * r};
        EXPECT_FALSE(b.intersects(window)) << "more games at " << describe(b) << " over the window at "
                                           << describe(window);
    }

    std::shared_ptr<UIGamePage1> screen;
};

TEST_P(CareLayout, MoreGamesAndTheStepsToolStayWhollyOnTheStage) {
    const int frame = GetParam();
    expectMoreGamesClear("before the step");
    startStep(frame);
    auto tool = game::Cursor::getInstance().cursor();
    // The spa only plays its animation; every other step hands the player a tool.
    if (frame != 8) {
        ASSERT_NE(tool, nullptr) << "step " << frame << " gave no tool";
    }
    if (tool) {
        engine::Rectangle b = onStageBounds(*tool);
        EXPECT_TRUE(onStage(b)) << "the tool starts at " << describe(b);
    }
    // The nail steps zoom in over 0.3 s; the tool stays under the pointer and grows with the screen.
    host.step(15);
    expectMoreGamesClear("while the step runs");
    if (tool) {
        engine::Rectangle b = onStageBounds(*tool);
        EXPECT_TRUE(onStage(b)) << "the tool, once zoomed, at " << describe(b);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, CareLayout, ::testing::Range(1, 13),
                         [](const auto& info) { return "menuFrame" + std::to_string(info.param); });
