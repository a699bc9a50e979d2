/*
 * Exercises choosing lengths, designs and the eraser on the nail-art screen by sending pointer
 * input to the running game and reading back the results. A choice is checked in the design record
 * and in the frames of the nail and paint clips, so a change that reaches only one of them fails.
 * Tools are taken up before the pointer enters a nail, because entering is what paints or clears
 * it. The remaining tests cover how tools are dropped, how the panel turns, and the click and glow
 * of the controls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "NailArtStage.h"
#include "engine/display/Stage.h"
#include "engine/util/Log.h"
#include "game/data/Hand.h"
#include "game/utils/Cursor.h"

namespace {

int count(const std::vector<std::string>& log, const std::string& line) {
    return int(std::count(log.begin(), log.end(), line));
}

const std::string kClick = "play ClickSound on games";

}  // namespace

using Selection = NailArtStage;

TEST_F(Selection, ALengthChangesAllTenNailsAndKeepsEveryDesign) {
    // Each nail gets a different design, frames 3 to 30, so a length change that swaps or resets
    // designs can't go unnoticed. The record is written directly, so refreshZj has to run before
    // the clips show it.
    for (int i = 1; i <= 10; ++i) record()["zj" + std::to_string(i)][0] = 3 * i;
    game::Hand::getInstance().refreshZj();
    for (int length : {4, 6, 1}) {
        SCOPED_TRACE("length " + std::to_string(length));
        showPanel(1);
        tapChild("bsMc.lengths.g_1_" + std::to_string(length));
        EXPECT_EQ(record()["zjLength"], length);
        for (int i = 1; i <= 10; ++i) {
            SCOPED_TRACE("nail " + std::to_string(i));
            EXPECT_EQ(nail(i)->currentFrame(), length);
            EXPECT_EQ(paint(i)->currentFrame(), 3 * i);
            EXPECT_EQ(paintOf(i), 3 * i);
        }
    }
}

struct PenCase {
    int design;
    int nail;
};

class PenOnNail : public NailArtStage, public ::testing::WithParamInterface<PenCase> {};

// The record holds a paint frame, not a design number: frame 1 is the bare nail, so design 33 is
// kept as 34 and the eraser writes 1 again.
TEST_P(PenOnNail, PaintsTheDesignFramePlusOneAndTheEraserClearsIt) {
    const PenCase c = GetParam();
    takeDesign(c.design);
    EXPECT_EQ(game::Cursor::getInstance().cursor(), child("pen"));
    EXPECT_EQ(clip("pen.tou.t1")->currentFrame(), c.design);
    enterNail(c.nail);
    EXPECT_EQ(paintOf(c.nail), c.design + 1);
    EXPECT_EQ(paint(c.nail)->currentFrame(), c.design + 1);
    for (int i = 1; i <= 10; ++i)
        if (i != c.nail) EXPECT_EQ(paintOf(i), 1) << "nail " << i;

    tapChild("removeMc");
    EXPECT_EQ(game::Cursor::getInstance().cursor(), child("clearMc"));
    enterNail(c.nail);
    EXPECT_EQ(paintOf(c.nail), 1);
    EXPECT_EQ(paint(c.nail)->currentFrame(), 1);
}

// Designs 1 and 60 are the two ends of the range, 33 comes from the middle design page and 41 is
// the first of the last page.
INSTANTIATE_TEST_SUITE_P(Designs, PenOnNail,
                         ::testing::Values(PenCase{1, 1}, PenCase{33, 6}, PenCase{60, 10}, PenCase{41, 5}));

TEST_F(Selection, OneStrokeAcrossNailsOneToFivePaintsEachWithOneClick) {
    takeDesign(7);
    // Taken after the pen has its design, so sounds made while choosing it are not counted with
    // the stroke.
    size_t from = traced("sound").size();
    // Nail to nail, ten units a tick, pressed as a finger would be.
    auto first = centre(*nail(1));
    host.down(first.x, first.y);
    host.step();
    for (int i = 1; i < 5; ++i) {
        auto a = centre(*nail(i)), b = centre(*nail(i + 1));
        // The added one rounds the count up, so no move is longer than ten units: a gap of 45
        // gives 5 steps of 9.
        int steps = int((b - a).length() / 10) + 1;
        for (int s = 1; s <= steps; ++s) {
            double t = double(s) / steps;
            host.move(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            host.step();
        }
    }
    auto last = centre(*nail(5));
    host.up(last.x, last.y);
    host.step();
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(paintOf(i), i <= 5 ? 8 : 1) << "nail " << i;
    EXPECT_EQ(count(soundLog(from), kClick), 5);
}

TEST_F(Selection, WithNoToolANailIsLeftAloneAndAnyPressDropsTheTool) {
    enterNail(3);
    EXPECT_EQ(paintOf(3), 1);
    EXPECT_TRUE(soundLog().empty());

    takeDesign(12);
    tapChild("selectBtn");
    EXPECT_EQ(game::Cursor::getInstance().cursor(), nullptr);
    EXPECT_EQ(child("pen")->x(), game::Cursor::PARKED_X);
    enterNail(3);
    EXPECT_EQ(paintOf(3), 1);
}

TEST_F(Selection, ThePanelTurnsThroughItsPagesAndWrapsToTheFirst) {
    struct Page {
        int panelFrame;
        const char* firstItem;
    };
    // The panel starts on frame 1, so the list begins with 2; the fifth turn wraps to 1 and the
    // sixth shows that turning goes on from there.
    const Page pages[] = {{2, "designs.g_2_1"},  {3, "designs.g_2_21"}, {4, "designs.g_2_41"},
                          {5, "decorations.g_3_1"}, {1, "lengths.g_1_1"},  {2, "designs.g_2_1"}};
    EXPECT_EQ(clip("bsMc")->currentFrame(), 1);
    for (const Page& p : pages) {
        SCOPED_TRACE(p.firstItem);
        tapChild("selectBtn");
        EXPECT_EQ(clip("bsMc")->currentFrame(), p.panelFrame);
        auto item = child(std::string("bsMc.") + p.firstItem);
        ASSERT_NE(item, nullptr);
        // The item is what a press finds: it takes the pointer as a whole.
        EXPECT_EQ(host.stage().targetAt(centre(*item)), item.get());
    }
}

TEST_F(Selection, MoreGamesClicksAndOpensThePanelOnce) {
    // The capture has to exist before the tap, or the handler's line would be missed.
    engine::LogCapture log;
    tapChild("moreBtn");
    EXPECT_EQ(count(soundLog(), kClick), 1);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "btnLinkHandler called"), 1);
}

TEST_F(Selection, AControlGlowsWhileThePointerIsOverIt) {
    for (const char* control : {"selectBtn", "removeMc", "nextBtn", "moreBtn", "bsMc.lengths.g_1_2"}) {
        SCOPED_TRACE(control);
        auto c = centreOf(control);
        host.move(c.x, c.y);
        host.step();
        ASSERT_EQ(child(control)->filters().size(), 1u);
        EXPECT_EQ(std::get<engine::GlowFilter>(child(control)->filters()[0]).color, 0xFFFF00u);
        host.move(kOffHand.x, kOffHand.y);
        host.step();
        EXPECT_TRUE(child(control)->filters().empty());
    }
}
