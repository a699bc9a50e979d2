/*
 * Plays the three nail-care steps of one UIGame1_Zhijia through simulated pointer input and checks
 * nail frames, hints, progress bars, counters, cursor and sound log. SetUp places a clip for each
 * test, and a test must call a step's WorkInit before its presses or rubs count for that step.
 * Cutting is tested by single presses. Filing and buffing run the same parameterised tests, each
 * case pairing a WorkInit pointer with the RubStep data to expect. The last tests chain the steps
 * and press through a hint ring.
 */
#include <optional>

#include "CareToolsScene.h"
#include "engine/display/Stage.h"
#include "engine/events/PointerEvent.h"
#include "game/events/StepCompleteEvent.h"
#include "game/ui/care/UIGame1_Zhijia.h"
#include "game/utils/Cursor.h"

using game::UIGame1_Zhijia;

namespace {

class Zhijia : public CareToolsScene {
protected:
    void SetUp() override {
        CareToolsScene::SetUp();
        zhijia = place<UIGame1_Zhijia>("UIGame1_Zhijia", "zhijia");
        host.step();
    }
    std::shared_ptr<engine::Clip> nail(int i) const { return zhijia->getChild<engine::Clip>("t" + std::to_string(i)); }
    // The nail number goes into the outer name only, so tip(4) looks up "t4.t1" and tip(7)
    // "t7.t1".
    std::shared_ptr<engine::DisplayObject> tip(int i) const { return zhijia->getChildByPath("t" + std::to_string(i) + ".t1"); }
    // A path lookup yields a plain DisplayObject, so the cast is needed before a test can read the
    // bar's currentFrame.
    std::shared_ptr<engine::Clip> progress(int i) const {
        return std::dynamic_pointer_cast<engine::Clip>(zhijia->getChildByPath("pBar.p" + std::to_string(i)));
    }
    std::shared_ptr<engine::DisplayObject> hint(int i) const { return zhijia->getChildByPath("tsMc.t" + std::to_string(i)); }
    // The middle of the nail's own look (its first child), where a press lands on it.
    engine::Point onNail(int i) { return centreOf(*nail(i)->getChildAt(0)); }
    void press(int i) {
        engine::Point p = onNail(i);
        host.tap(p.x, p.y);
    }
    // Cuts every nail and waits for the last tip to fall.
    void cutAll() {
        zhijia->jianzhijiaWorkInit(*screen);
        for (int i = 1; i <= UIGame1_Zhijia::NAILS; ++i) press(i);
        // A tip needs about 16 steps to fall and a nail counts only after that, so stopping
        // earlier would leave the tenth nail uncounted and the step unreported.
        host.step(20);
    }
    // Rubs a nail to its 25 rubs: after the arrival and the reference, every second move rubs.
    void rubNail(int i) { rubAt(onNail(i), 2 * UIGame1_Zhijia::RUBS + 2, 3); }
    // Walks the log from its newest line back to the last volume change. The -1 for "none yet"
    // differs from the 0 and 1 the tests expect, so a missing volume line fails the check.
    double lastVolume() const {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if ((*it)["kind"] == "sound" && (*it)["action"] == "volume") return (*it)["volume"];
        return -1;
    }

    std::shared_ptr<UIGame1_Zhijia> zhijia;
};

TEST_F(Zhijia, ShowsLongNailsWithTheirTipsAtRest) {
    for (int i = 1; i <= UIGame1_Zhijia::NAILS; ++i) {
        SCOPED_TRACE("nail " + std::to_string(i));
        ASSERT_NE(nail(i), nullptr);
        EXPECT_EQ(nail(i)->currentFrame(), 1);
        EXPECT_EQ(nail(i)->totalFrames(), 4);
        ASSERT_NE(tip(i), nullptr);
        EXPECT_FALSE(tip(i)->visible());
        // CLIP_Y is the resting height that later tests compare with, to tell a falling tip from
        // one put back.
        EXPECT_EQ(tip(i)->y(), UIGame1_Zhijia::CLIP_Y);
        EXPECT_FALSE(progress(i)->visible());
        EXPECT_TRUE(hint(i)->visible());
    }
    EXPECT_FALSE(zhijia->getChildByName("tsMc")->visible());
    EXPECT_FALSE(zhijia->getChildByName("pBar")->visible());
}

TEST_F(Zhijia, APressCutsTheNailAndItsTipFallsOff) {
    zhijia->jianzhijiaWorkInit(*screen);
    EXPECT_TRUE(zhijia->getChildByName("tsMc")->visible());
    EXPECT_FALSE(bar->visible()) << "the nail steps keep the stage bar hidden";
    // The tool on the screen is itself the cursor while the step runs.
    EXPECT_EQ(game::Cursor::getInstance().cursor(), screen->getChildByName("tool5"));
    press(4);
    EXPECT_EQ(nail(4)->currentFrame(), 2);
    EXPECT_FALSE(hint(4)->visible());
    EXPECT_EQ(soundLog().back(), "play CutSound");
    EXPECT_TRUE(tip(4)->visible());
    EXPECT_GT(tip(4)->y(), UIGame1_Zhijia::CLIP_Y) << "falling";
    EXPECT_GE(jaws->currentFrame(), 2) << "the clipper snaps";
    EXPECT_EQ(zhijia->count(), 0) << "a nail counts once its tip has fallen";

    // Stepping past the fall shows the tip hidden and back at its resting height, and only then
    // the count going from 0 to 1.
    host.step(16);  // 0.5 s
    EXPECT_FALSE(tip(4)->visible());
    EXPECT_EQ(tip(4)->y(), UIGame1_Zhijia::CLIP_Y);
    EXPECT_EQ(zhijia->count(), 1);
    EXPECT_EQ(jaws->currentFrame(), 1);
    EXPECT_FALSE(jaws->isPlaying()) << "open again, and still";
    // One nail of ten is cut, so the step must not have reported yet.
    EXPECT_TRUE(reported.empty());
}

TEST_F(Zhijia, ANailIsCutOnlyOnce) {
    zhijia->jianzhijiaWorkInit(*screen);
    press(7);
    host.step(20);
    // The baseline is taken once the first cut has run its course, so any later line in the sound
    // log can come only from the repeated presses.
    size_t cuts = soundLog().size();
    press(7);
    press(7);
    host.step(20);
    EXPECT_EQ(soundLog().size(), cuts) << "no second snip";
    EXPECT_FALSE(tip(7)->visible());
    EXPECT_EQ(zhijia->count(), 1);
}

TEST_F(Zhijia, TheTenthCutReportsJianzhijia) {
    cutAll();
    // Comparing the whole list also proves that the step reports once and not once per nail.
    EXPECT_EQ(reported, std::vector<std::string>{"jianzhijia"});
    for (int i = 1; i <= UIGame1_Zhijia::NAILS; ++i) EXPECT_EQ(nail(i)->currentFrame(), 2) << "nail " << i;
    EXPECT_EQ(soundLog().back(), "play WorkDoneSound");
    EXPECT_FALSE(zhijia->getChildByName("tsMc")->visible());
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(screen->getChildByName("tool5")->x(), game::Cursor::PARKED_X);
}

// The filing and the buffing steps share one procedure.
struct RubCase {
    const char* name;
    // A pointer to member lets one test body start either step. The second argument is the target
    // for the completion event, and null leaves the step to its own default.
    void (UIGame1_Zhijia::*workInit)(engine::Container&, std::shared_ptr<engine::DisplayObject>);
    // Refers to the class's own static data, so the expected frames, tool, sound and label are
    // those of the step and are not repeated here.
    const UIGame1_Zhijia::RubStep& step;
};

const RubCase rubCases[] = {
    {"filing", &UIGame1_Zhijia::mozhijiaWorkInit, UIGame1_Zhijia::FILING},
    {"buffing", &UIGame1_Zhijia::dalaWorkInit, UIGame1_Zhijia::BUFFING},
};

// The parameter comes in through WithParamInterface because Zhijia already derives from the test
// base class, and TestWithParam would add a second one.
class ZhijiaRub : public Zhijia, public ::testing::WithParamInterface<RubCase> {
protected:
    const UIGame1_Zhijia::RubStep& step() const { return GetParam().step; }
};

TEST_P(ZhijiaRub, StartsOnThePreviousStepsLookWithItsLoopSilent) {
    // The cutting step is opened but no nail is cut, so the start frames checked below must be set
    // by the rubbing step's own WorkInit.
    zhijia->jianzhijiaWorkInit(*screen);
    (zhijia.get()->*GetParam().workInit)(*screen, nullptr);
    for (int i = 1; i <= UIGame1_Zhijia::NAILS; ++i) {
        EXPECT_EQ(nail(i)->currentFrame(), step().startFrame);
        EXPECT_EQ(zhijia->num(i), 0);
        EXPECT_TRUE(hint(i)->visible());
        EXPECT_FALSE(progress(i)->visible());
    }
    EXPECT_TRUE(zhijia->getChildByName("pBar")->visible());
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(game::Cursor::getInstance().cursor(), screen->getChildByName(step().tool));
    auto played = sounds();
    // The loop's play line is expected next to last, with one more sound line after it. Checking
    // the size first keeps the index from running below zero.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[played.size() - 2]["id"], step().sound);
    EXPECT_EQ(played[played.size() - 2]["count"], UIGame1_Zhijia::LOOPED);
    EXPECT_EQ(lastVolume(), 0);
}

TEST_P(ZhijiaRub, TheLoopIsHeardOnlyOnMovesThatRub) {
    zhijia->jianzhijiaWorkInit(*screen);
    (zhijia.get()->*GetParam().workInit)(*screen, nullptr);
    // Three moves are needed for one rub: the first arrives, the second, 3 to the right, gives the
    // reference, and the third, back again, rubs.
    engine::Point at = onNail(3);
    pointAt(at);
    pointAt({at.x + 3, at.y});
    EXPECT_EQ(lastVolume(), 0);
    pointAt(at);  // a rub
    EXPECT_EQ(zhijia->num(3), 1);
    EXPECT_EQ(lastVolume(), 1);
    EXPECT_TRUE(progress(3)->visible());
    // One rub of 25 is 4 in 100, and the bar stands on frame 4.
    EXPECT_EQ(progress(3)->currentFrame(), 4);
    // The next move only sets a new reference, so the loop falls silent and the bar hides until
    // the following rub.
    pointAt({at.x + 3, at.y});
    EXPECT_EQ(lastVolume(), 0);
    EXPECT_FALSE(progress(3)->visible());
}

TEST_P(ZhijiaRub, TwentyFiveRubsFinishANailWhichIsThenSkipped) {
    zhijia->jianzhijiaWorkInit(*screen);
    (zhijia.get()->*GetParam().workInit)(*screen, nullptr);
    // rubNail makes 2 * 25 + 2 = 52 moves: two to arrive and set the reference, then 50 of which
    // every second rubs, giving exactly 25.
    rubNail(9);
    EXPECT_EQ(zhijia->num(9), UIGame1_Zhijia::RUBS);
    EXPECT_EQ(nail(9)->currentFrame(), step().doneFrame);
    EXPECT_FALSE(hint(9)->visible());
    EXPECT_EQ(zhijia->count(), 1);
    // A second full round must neither push num past RUBS nor count the nail again.
    rubNail(9);
    EXPECT_EQ(zhijia->num(9), UIGame1_Zhijia::RUBS);
    EXPECT_EQ(zhijia->count(), 1);
    EXPECT_EQ(lastVolume(), 0) << "rubbing a finished nail is not heard";
}

TEST_P(ZhijiaRub, TwoNailsUnderTheToolAdvanceOnOneMove) {
    zhijia->jianzhijiaWorkInit(*screen);
    (zhijia.get()->*GetParam().workInit)(*screen, nullptr);
    engine::Point a = onNail(7), b = onNail(8);
    engine::Point between{(a.x + b.x) / 2, (a.y + b.y) / 2};
    pointAt(between);
    auto hitMc = screen->getChild<engine::Container>(step().tool)->getChildByName("hitMc");
    // The test means something only if the tool really overlaps both nails at the midpoint, so
    // this is asserted before any rub is counted.
    ASSERT_TRUE(nail(7)->hitTestObject(*hitMc) && nail(8)->hitTestObject(*hitMc)) << "the tool covers both";
    pointAt({between.x + 3, between.y});
    pointAt(between);
    EXPECT_EQ(zhijia->num(7), 1);
    EXPECT_EQ(zhijia->num(8), 1);
    // Nail 6 stays at 0, which shows that a move advances the nails under the tool and not all of
    // them.
    EXPECT_EQ(zhijia->num(6), 0);
}

TEST_P(ZhijiaRub, TheTenthNailEndsTheStepWithItsLabel) {
    // With a target passed to WorkInit, the completion event is heard there.
    auto target = std::make_shared<engine::Container>();
    std::vector<std::string> heard;
    target->addEventListener("stepComplete", [&](engine::Event& e) {
        // The cast is unchecked and relies on "stepComplete" being sent as a StepCompleteEvent.
        heard.push_back(static_cast<game::StepCompleteEvent&>(e).label);
    });
    zhijia->jianzhijiaWorkInit(*screen);
    (zhijia.get()->*GetParam().workInit)(*screen, target);
    for (int i = 1; i <= UIGame1_Zhijia::NAILS; ++i) rubNail(i);
    EXPECT_EQ(heard, std::vector<std::string>{step().label});
    for (int i = 1; i <= UIGame1_Zhijia::NAILS; ++i) {
        EXPECT_EQ(nail(i)->currentFrame(), step().doneFrame);
        EXPECT_FALSE(progress(i)->visible());
    }
    EXPECT_EQ(soundLog().back(), "play WorkDoneSound");
    // The rubbing loop has to stop before the closing sound starts, so the order of the last two
    // lines matters.
    EXPECT_EQ(soundLog()[soundLog().size() - 2], std::string("stop ") + step().sound);
    EXPECT_FALSE(zhijia->getChildByName("tsMc")->visible());
    EXPECT_EQ(game::Cursor::getInstance().cursor(), nullptr);
    EXPECT_FALSE(bar->visible());
    // The count takes in every kind of log line, so even a volume change caused by the extra
    // rubbing would show.
    size_t heardLines = lines.size();
    rubNail(1);
    EXPECT_EQ(lines.size(), heardLines) << "no longer listening to the pointer";
}

// The case name becomes the end of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, ZhijiaRub, ::testing::ValuesIn(rubCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Zhijia, TheThreeStepsRunInOrderOnTheSameNails) {
    cutAll();
    zhijia->mozhijiaWorkInit(*screen);
    for (int i = 1; i <= UIGame1_Zhijia::NAILS; ++i) rubNail(i);
    zhijia->dalaWorkInit(*screen);
    EXPECT_EQ(zhijia->num(1), 0) << "each step counts its rubs afresh";
    for (int i = 1; i <= UIGame1_Zhijia::NAILS; ++i) rubNail(i);
    EXPECT_EQ(reported, (std::vector<std::string>{"jianzhijia", "mozhijia", "dala"}));
    // Frame 4 is the last of a nail's four frames, so the nails end on their final look.
    for (int i = 1; i <= UIGame1_Zhijia::NAILS; ++i) EXPECT_EQ(nail(i)->currentFrame(), 4);
}

}  // namespace

namespace {

TEST_F(Zhijia, APressOnAHintRingStillCutsTheNailBeneath) {
    zhijia->jianzhijiaWorkInit(*screen);
    auto ring = zhijia->getChildByPath("tsMc.t2");
    auto look = nail(2)->getChildAt(0);
    // A point where both the ring and the nail are painted.
    std::optional<engine::Point> both;
    // The bounds are taken in stage coordinates because paintsPoint and the tap work with stage
    // points.
    engine::Rectangle n = look->getBounds(&host.stage());
    // Scans row by row, one unit at a time. Both loops test the result, so the scan ends at the
    // first point found.
    for (double y = n.y; y < n.bottom() && !both; y += 1)
        for (double x = n.x; x < n.right() && !both; x += 1)
            if (engine::Stage::paintsPoint(*ring, {x, y}) && engine::Stage::paintsPoint(*look, {x, y})) both = {x, y};
    ASSERT_TRUE(both) << "the ring crosses the nail";
    engine::Point p = *both;
    host.tap(p.x, p.y);
    EXPECT_EQ(nail(2)->currentFrame(), 2);
}

}  // namespace
