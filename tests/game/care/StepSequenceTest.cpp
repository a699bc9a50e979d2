#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CareStage.h"
#include "engine/display/Filter.h"
#include "engine/display/Raster.h"
#include "engine/render/ArtCache.h"
#include "engine/render/SvgArt.h"
#include "engine/util/Log.h"
#include "game/ui/widgets/ProgressBar.h"

using game::UIGamePage1;

namespace {

// Where the coverage steps rub: the layers of the clip a menu frame starts; "" for a tool step.
std::string rubbedLayer(int frame) {
    switch (frame) {
        case 1:
        case 2: return "handMc.quhui.con";
        case 3: return "handMc.cagan.con";
        case 9: return "handMc.cagan1.con";
        case 10:
        case 11: return "handMc.shoumo.con";
        case 12: return "handMc.shuangfushui.con";
        default: return "";
    }
}

const char* kToolLabels[] = {"", "", "", "", "quba", "jianzhijia", "mozhijia", "dala", "spa"};

}  // namespace

class StepSequence : public CareStage {
protected:
    void expectAt(double x, double y, double scale) {
        EXPECT_DOUBLE_EQ(screen->x(), x);
        EXPECT_DOUBLE_EQ(screen->y(), y);
        EXPECT_DOUBLE_EQ(screen->scaleX(), scale);
        EXPECT_DOUBLE_EQ(screen->scaleY(), scale);
    }
};

TEST_F(StepSequence, VisitsTheTwelveStepsInOrderZoomingForTheNailsThenLeavesThroughTheCurtain) {
    expectAt(630, 469, 1);
    EXPECT_FALSE(screen->tsMc()->visible());
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE("menu frame " + std::to_string(frame));
        ASSERT_EQ(menuFrame(), frame);
        // Every coverage step and the spa start on the unscaled screen.
        if (frame < 5 || frame > 7) expectAt(630, 469, 1);
        pressMenu();
        EXPECT_EQ(screen->stepNum, frame);
        EXPECT_EQ(menuFrame(), UIGamePage1::RUNNING_FRAME);
        if (auto layer = rubbedLayer(frame); !layer.empty()) {
            ASSERT_GT(rubUntilReported(layer), 0) << "the step never completed";
        } else {
            bool nails = frame >= 5 && frame <= 7;
            host.step(10);
            if (nails) expectAt(700, 510, 1.28);
            report(kToolLabels[frame]);
            host.step(10);
            if (nails) expectAt(630, 469, 1);
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"quhui", "quhuiChongxi", "cagan", "quba", "jianzhijia", "mozhijia",
                                                 "dala", "spa", "cagan", "shoumo", "shoumoChongxi", "shuangfushui"}));
    EXPECT_FALSE(screen->bsMc()->visible());
    for (int i = 0; i < 300 && rootLabel() != "game3"; ++i) host.step();
    EXPECT_EQ(rootLabel(), "game3");
}

// The drops of the drying step show as the spa ends; the care screen's warming made
// them minutes before, and the budget has dropped them since. The spa makes them again.
TEST_F(StepSequence, TheSpaMakesTheArtOfTheStepAfterIt) {
    auto& cache = host.stage().artCache();
    cache.finishWarming();
    host.step(40);
    cache.beginFrame(host.now());
    cache.setMaxPixels(0);  // all that was not drawn in the last second goes
    screen->bsMc()->gotoAndStop(8);
    pressMenu();
    ASSERT_EQ(screen->stepNum, 8);
    cache.finishWarming();
    auto holder = screen->getChildByPath("handMc.cagan1.con");
    ASSERT_NE(holder, nullptr);
    auto drops = std::dynamic_pointer_cast<engine::SvgArt>(holder->asContainer()->getChildAt(0));
    ASSERT_NE(drops, nullptr);
    ASSERT_EQ(drops->elementId(), "layer_water_2");
    size_t made = cache.rasterisations();
    EXPECT_TRUE(cache.raster(drops->document(), "layer_water_2", {}, drops->contentBounds(true), {1, 1},
                             engine::ArtCache::Use::Hit));
    EXPECT_EQ(cache.rasterisations(), made) << "the drops were made during the spa";
}

struct NextCase {
    int stepNum;
    std::string label;
    int menuFrame;  // 20: unchanged
};

class LabelTable : public StepSequence, public ::testing::WithParamInterface<NextCase> {};

TEST_P(LabelTable, MapsTheReportedLabelToTheNextMenuFrame) {
    const NextCase& c = GetParam();
    screen->bsMc()->gotoAndStop(UIGamePage1::RUNNING_FRAME);
    screen->stepNum = c.stepNum;
    report(c.label);
    EXPECT_EQ(menuFrame(), c.menuFrame);
    EXPECT_TRUE(screen->bsMc()->visible());
    EXPECT_EQ(rootLabel(), "game2");
}

INSTANTIATE_TEST_SUITE_P(Steps, LabelTable,
                         ::testing::Values(NextCase{1, "quhui", 2}, NextCase{2, "quhuiChongxi", 3},
                                           NextCase{3, "cagan", 4}, NextCase{4, "quba", 5},
                                           NextCase{5, "jianzhijia", 6}, NextCase{6, "mozhijia", 7},
                                           NextCase{7, "dala", 8}, NextCase{8, "spa", 9}, NextCase{9, "cagan", 10},
                                           NextCase{10, "shoumo", 11}, NextCase{11, "shoumoChongxi", 12},
                                           // Not in the table: nothing changes.
                                           NextCase{4, "complete", 20}, NextCase{4, "", 20},
                                           NextCase{4, "Quhui", 20}));

TEST_F(StepSequence, TheSpaShowsTheNailsAgain) {
    auto nails = child("handMc.zhijia");
    ASSERT_NE(nails, nullptr);
    nails->setVisible(false);
    screen->stepNum = 8;
    report("spa");
    EXPECT_TRUE(nails->visible());
}

TEST_F(StepSequence, MenuPressPlaysTheClickAndHidesTheButtonSoAStepCannotStartTwice) {
    pressMenu();
    ASSERT_EQ(menuFrame(), UIGamePage1::RUNNING_FRAME);
    auto clicks = [this] {
        auto log = soundLog();
        return std::count(log.begin(), log.end(), "play ClickSound");
    };
    EXPECT_EQ(clicks(), 1);
    // The button's place is empty now: pressing there again does nothing.
    screen->bsMc()->gotoAndStop(UIGamePage1::RUNNING_FRAME);
    host.tap(1170, 660);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(screen->stepNum, 1);
    EXPECT_EQ(menuFrame(), UIGamePage1::RUNNING_FRAME);
}

TEST_F(StepSequence, MenuGlowsAndGrowsUnderThePointerOnlyWhileItShowsAButton) {
    auto menu = screen->bsMc();
    host.move(1170, 660);
    host.step();
    ASSERT_EQ(menu->filters().size(), 1u);
    auto* glow = std::get_if<engine::GlowFilter>(&menu->filters()[0]);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->color, 0xFFFF00u);
    EXPECT_DOUBLE_EQ(glow->blurX, 6);
    EXPECT_DOUBLE_EQ(glow->strength, 10);
    EXPECT_DOUBLE_EQ(menu->scaleX(), 1.08);
    host.move(640, 300);
    host.step();
    EXPECT_TRUE(menu->filters().empty());
    EXPECT_DOUBLE_EQ(menu->scaleX(), 1);
}

TEST_F(StepSequence, MoreGamesButtonOpensThePanelThroughTheRootScene) {
    engine::LogCapture log;
    tapChild("moreBtn");
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "btnLinkHandler called"), 1);
    EXPECT_TRUE(child("moreBtn")->buttonMode());
    EXPECT_EQ(menuFrame(), 1);
}

// --- The progress bar.

struct PercentCase {
    double fraction;
    bool visible;
    int frame;
};

class ProgressBarPercent : public CareStage, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(ProgressBarPercent, ShowsTheWholePercentAsItsFrameAndHidesWhenFull) {
    auto bar = screen->tsMc();
    bar->init();
    bar->setPercent(GetParam().fraction);
    EXPECT_EQ(bar->visible(), GetParam().visible);
    EXPECT_EQ(bar->pBar()->currentFrame(), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Fractions, ProgressBarPercent,
                         ::testing::Values(PercentCase{0, true, 1}, PercentCase{0.009, true, 1},
                                           PercentCase{0.01, true, 1}, PercentCase{0.029, true, 2},
                                           PercentCase{0.5, true, 50}, PercentCase{0.999, true, 99},
                                           PercentCase{1.0, false, 1}, PercentCase{1.1, false, 1},
                                           PercentCase{-0.3, true, 1}));

// Where the fill's rounded end stands in the bar: the fill art ends 7 units before its 520-unit
// box, and frame n shows n % of the track.
namespace {
double fillEnd(const engine::DisplayObject& fill) { return fill.x() + 513; }
double shownEnd(int percent) {
    using game::ProgressBar;
    return ProgressBar::TRACK_X + ProgressBar::TRACK_WIDTH * percent / 100;
}
}  // namespace

TEST_F(CareStage, ProgressBarGlidesToEachNewPercentageFromWhereItIsSeen) {
    auto bar = screen->tsMc();
    bar->init();
    auto fill = bar->pBar()->getChildAt(0);
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fillEnd(*fill), shownEnd(1), 0.01);
    bar->setPercent(0.5);
    EXPECT_EQ(bar->pBar()->currentFrame(), 50);  // the frame is the percentage at once
    EXPECT_NEAR(fillEnd(*fill), shownEnd(1), 0.01);
    host.step(5);
    double seen = fillEnd(*fill);
    EXPECT_GT(seen, shownEnd(1) + 1);
    EXPECT_LT(seen, shownEnd(50) - 1);
    // A measurement during the glide: the fill goes on from where it is, not from 50 %.
    bar->setPercent(0.8);
    EXPECT_NEAR(fillEnd(*fill), seen, 0.01);
    host.step(int(game::ProgressBar::GLIDE_SECONDS * 30) + 1);
    EXPECT_NEAR(fillEnd(*fill), shownEnd(80), 0.01);
    // The same percentage again leaves it there; finish jumps back to the empty look.
    bar->setPercent(0.8);
    host.step(3);
    EXPECT_NEAR(fillEnd(*fill), shownEnd(80), 0.01);
    bar->setPercent(0.3);
    host.step(2);
    bar->finish();
    EXPECT_NEAR(fillEnd(*fill), shownEnd(1), 0.01);
    host.step(20);
    EXPECT_NEAR(fillEnd(*fill), shownEnd(1), 0.01);
}

// At 1 % the fill shows only inside the track's rounded left cap, never over its outline or left of it.
TEST_F(CareStage, ProgressBarAtOnePercentPaintsNothingOutsideTheTrack) {
    using game::ProgressBar;
    auto bar = screen->tsMc();
    bar->init(false);
    bar->setPercent(0.01);
    host.step(20);
    const double left = 20, top = 40;  // where the bar's origin lands in the picture
    auto draw = [&](bool withFill) {
        auto r = std::make_unique<engine::Raster>(600, 80, true, 0);
        bar->pBar()->setVisible(withFill);
        r->draw(*bar, engine::Matrix::translation(left, top));
        bar->pBar()->setVisible(true);
        return r;
    };
    auto empty = draw(false), filled = draw(true);
    // Inside the track's rounded rectangle, with a pixel's slack for the edge's smoothing.
    const double r = ProgressBar::TRACK_HEIGHT / 2, cy = ProgressBar::TRACK_Y + r;
    auto insideTrack = [&](double x, double y) {
        double cx = std::clamp(x, ProgressBar::TRACK_X + r, ProgressBar::TRACK_X + ProgressBar::TRACK_WIDTH - r);
        return std::hypot(x - cx, y - cy) <= r + 1;
    };
    int changed = 0, outside = 0;
    for (int py = 0; py < empty->height(); ++py)
        for (int px = 0; px < empty->width(); ++px) {
            if (empty->getPixel32(px, py) == filled->getPixel32(px, py)) continue;
            ++changed;
            if (!insideTrack(px + 0.5 - left, py + 0.5 - top)) ++outside;
        }
    EXPECT_GT(changed, 0);  // 1 % still shows a little fill
    EXPECT_EQ(outside, 0);
}

TEST_F(CareStage, ProgressBarShowsItsHintOnlyWhenAskedAndFinishResetsIt) {
    auto bar = screen->tsMc();
    bar->init(false);
    EXPECT_TRUE(bar->visible());
    EXPECT_FALSE(bar->mouseMc()->visible());
    bar->setPercent(0.42);
    EXPECT_EQ(bar->pBar()->currentFrame(), 42);
    bar->finish();
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->pBar()->currentFrame(), 1);
    bar->init();
    EXPECT_TRUE(bar->mouseMc()->visible());
    // The frames are percentages: the bar does not play on by itself.
    host.step(5);
    EXPECT_EQ(bar->pBar()->currentFrame(), 1);
}
