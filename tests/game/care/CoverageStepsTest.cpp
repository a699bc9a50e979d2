/*
 * Plays the rubbing steps of the hand-care screen, where a layer is drawn or erased by the pointer
 * and its progress is measured at fixed intervals. One table row describes a step, and the
 * parameterised test takes it from the menu press through the rubbing to the report, then checks
 * the state left behind. Two further tests look at the layers before any step and at the progress
 * bar between measurements.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "CareStage.h"
#include "game/ui/care/CoverageStep.h"
#include "game/ui/care/UIGame1_Shuangfushui.h"
#include "game/utils/Cursor.h"

using game::Cursor;

namespace {

struct CoverageCase {
    const char* name;
    int frame;             // the menu frame that starts it
    const char* clip;      // under handMc
    const char* mode;
    int tool;
    std::vector<std::string> plays;  // sounds started from the press to the report
    std::string label;
    bool cutsTheClick;     // the effect channel is stopped right after the menu's click
    int reportDelayTicks;  // after the completing measurement
    std::function<void(engine::Container& hand)> expectEnd;
};

// The test framework finds this by its name and prints the row's name instead of its raw bytes.
void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }

// Reads the clip's own flag, not whether its parents show, so a child can count as shown inside a
// hidden clip. The path must exist, as the result is used unchecked.
bool shown(engine::Container& hand, const char* path) { return hand.getChildByPath(path)->visible(); }

// Menu frames 4 to 8 have no row, since the table holds only steps done by rubbing. Foam and Rinse
// share one clip, as do MaskOn and MaskOff: the first draws the layer and the second erases it.
const CoverageCase kSteps[] = {
    {"Foam", 1, "quhui", "draw", 1, {"ClickSound", "PaoPaoSound", "WorkDoneSound"}, "quhui", false, 0,
     [](engine::Container& h) {
         // The whole foam shows and stays over the dirt for the rinse.
         EXPECT_TRUE(shown(h, "quhui"));
         EXPECT_TRUE(shown(h, "quhui.con.huichenMc"));
         EXPECT_TRUE(shown(h, "quhui.con.paopaoMc"));
         EXPECT_EQ(h.getChildByPath("quhui.con.paopaoMc")->mask(), nullptr);
     }},
    {"Rinse", 2, "quhui", "erase", 2, {"ClickSound", "ChongShuiSound", "WorkDoneSound"}, "quhuiChongxi", false, 0,
     [](engine::Container& h) { EXPECT_FALSE(shown(h, "quhui")); }},
    {"Dry", 3, "cagan", "erase", 3, {"ClickSound", "WorkDoneSound"}, "cagan", false, 0,
     [](engine::Container& h) { EXPECT_FALSE(shown(h, "cagan.con.waterMc")); }},
    {"DryAfterTheSpa", 9, "cagan1", "erase", 3, {"ClickSound", "WorkDoneSound"}, "cagan", false, 0,
     [](engine::Container& h) {
         EXPECT_FALSE(shown(h, "cagan1.con.waterMc"));
         EXPECT_TRUE(shown(h, "cagan.con.waterMc"));  // the other drying clip is untouched
     }},
    {"MaskOn", 10, "shoumo", "draw", 4, {"ClickSound", "WorkDoneSound"}, "shoumo", true, 0,
     [](engine::Container& h) {
         EXPECT_TRUE(shown(h, "shoumo"));
         EXPECT_TRUE(shown(h, "shoumo.con"));
         // Without a mask the whole layer shows, including spots the strokes missed.
         EXPECT_EQ(h.getChildByPath("shoumo.con")->mask(), nullptr);
     }},
    {"MaskOff", 11, "shoumo", "erase", 2, {"ClickSound", "ChongShuiSound", "WorkDoneSound"}, "shoumoChongxi", false,
     0, [](engine::Container& h) { EXPECT_FALSE(shown(h, "shoumo")); }},
    {"Toner", 12, "shuangfushui", "draw", 8, {"ClickSound", "WorkDoneSound"}, "shuangfushui", false, 30,
     [](engine::Container& h) {
         EXPECT_FALSE(shown(h, "shuangfushui"));
         EXPECT_DOUBLE_EQ(h.getChildByPath("shuangfushui.con")->alpha(), 1);
     }},
};

}  // namespace

class CoverageSteps : public CareStage, public ::testing::WithParamInterface<CoverageCase> {
protected:
    // Keeps the order of the starts and drops the stops: "play ClickSound" becomes "ClickSound".
    std::vector<std::string> plays() const {
        std::vector<std::string> out;
        for (auto& line : soundLog())
            if (line.rfind("play ", 0) == 0) out.push_back(line.substr(5));
        return out;
    }
};

TEST_P(CoverageSteps, RunWithTheirToolAndSoundAndReportAtAMeasurement) {
    const CoverageCase& c = GetParam();
    auto& hand = *screen->handMc();
    auto step = std::dynamic_pointer_cast<game::CoverageStep>(hand.getChildByName(c.clip));
    ASSERT_NE(step, nullptr);
    // Kept from before the press, because the cursor no longer holds the tool when its parked
    // position is checked.
    auto tool = screen->tool(c.tool);
    screen->bsMc()->gotoAndStop(c.frame);
    long long pressTick = host.runtime().frame() + 1;  // the tick that delivers the press
    pressMenu();

    EXPECT_TRUE(step->visible());
    EXPECT_EQ(step->drawOrEraseStr(), c.mode);
    EXPECT_EQ(Cursor::getInstance().cursor(), tool);
    EXPECT_TRUE(screen->tsMc()->visible());
    EXPECT_TRUE(screen->tsMc()->mouseMc()->visible());
    EXPECT_EQ(screen->tsMc()->pBar()->currentFrame(), 1);
    auto log = soundLog();
    auto click = std::find(log.begin(), log.end(), "play ClickSound");
    ASSERT_NE(click, log.end());
    // A step sound stops the click to start; only the mask stops it and starts nothing.
    bool cut = click + 1 != log.end() && click[1].rfind("stop", 0) == 0 && (click + 2 == log.end());
    EXPECT_EQ(cut, c.cutsTheClick);

    ASSERT_GT(rubUntilReported(std::string("handMc.") + c.clip + ".con"), 0);
    // Taking the delay off leaves a whole number of intervals. For the toner, a report 144 ticks
    // after the press gives 144 - 30 = 114, which is one interval.
    long long elapsed = host.runtime().frame() - pressTick - c.reportDelayTicks;
    EXPECT_EQ(elapsed % kTicksPerCheck, 0) << "reported " << elapsed << " ticks after the press";
    EXPECT_EQ(labels.back(), c.label);
    EXPECT_EQ(plays(), c.plays);
    EXPECT_EQ(Cursor::getInstance().cursor(), nullptr);
    EXPECT_DOUBLE_EQ(tool->x(), Cursor::PARKED_X);
    EXPECT_FALSE(screen->tsMc()->visible());
    EXPECT_FALSE(step->running());
    c.expectEnd(hand);
    // A finished step moves the menu on to the next button, so the foam's frame 1 becomes 2. The
    // toner is the last step and has no next button, so the menu stays on its running frame.
    EXPECT_EQ(menuFrame(), c.label == "shuangfushui" ? game::UIGamePage1::RUNNING_FRAME : c.frame + 1);
}

INSTANTIATE_TEST_SUITE_P(Family, CoverageSteps, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CareStage, FirstDisplayShowsTheDirtAndHidesTheLaterLayers) {
    auto& h = *screen->handMc();
    EXPECT_TRUE(shown(h, "quhui"));
    EXPECT_TRUE(shown(h, "quhui.con.huichenMc"));
    EXPECT_FALSE(shown(h, "quhui.con.paopaoMc"));
    EXPECT_FALSE(shown(h, "cagan"));
    EXPECT_FALSE(shown(h, "cagan1"));
    EXPECT_FALSE(shown(h, "shoumo"));
    // The mask's inner layer is visible already, so showing its parent is enough to reveal it. The
    // toner's inner layer is hidden by itself as well.
    EXPECT_TRUE(shown(h, "shoumo.con"));
    EXPECT_FALSE(shown(h, "shuangfushui"));
    EXPECT_FALSE(shown(h, "shuangfushui.con"));
}

TEST_F(CareStage, TheFoamShowsOnlyWhereTheSpongeHasBeenAndTheBarMovesOnlyAtAMeasurement) {
    auto foam = child("handMc.quhui.con.paopaoMc");
    auto bar = screen->tsMc();
    pressMenu();
    EXPECT_TRUE(foam->visible());
    EXPECT_NE(foam->mask(), nullptr);  // the strokes reveal it
    // The left half of the hands only.
    engine::Rectangle b = foam->getBounds(&host.stage());
    // The sweep stops at 111 ticks at the latest, and the loop after it fills up to 112 with the
    // pointer at rest. The bar is then still on frame 1, and the single tick that follows brings
    // the measurement.
    int ticks = 0;
    for (double y = b.y; y <= b.bottom() && ticks < kTicksPerCheck - 3; y += 50)
        for (double x = b.x; x <= b.x + b.width / 2 && ticks < kTicksPerCheck - 3; x += 40, ++ticks) {
            host.move(x, y);
            host.step();
        }
    while (ticks < kTicksPerCheck - 2) host.step(), ++ticks;
    EXPECT_EQ(bar->pBar()->currentFrame(), 1);
    host.step();  // the first measurement
    int shownPercent = bar->pBar()->currentFrame();
    // Half of the width was rubbed, so the reading should lie around the middle; the wide range
    // allows for the shape of the hands and the width of the strokes.
    EXPECT_GT(shownPercent, 25);
    EXPECT_LT(shownPercent, 75);
    EXPECT_TRUE(bar->visible());
    EXPECT_TRUE(labels.empty());
    // Held still, the sponge adds nothing.
    host.step(kTicksPerCheck);
    EXPECT_EQ(bar->pBar()->currentFrame(), shownPercent);
}
