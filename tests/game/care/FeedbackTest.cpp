#include <gtest/gtest.h>

#include "CareStage.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "game/ui/widgets/Celebration.h"
#include "game/ui/widgets/IdleNudge.h"

using game::Celebration;
using game::IdleNudge;

namespace {

// 8 s of the 30 fps clock.
constexpr int kIdleTicks = 240;

// True when `o` is `ancestor` or lies inside it.
bool within(const engine::DisplayObject* o, const engine::DisplayObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

bool inside(const engine::Rectangle& box, engine::Point p) { return box.contains(p.x, p.y); }

}  // namespace

class CareFeedback : public CareStage {
protected:
    std::shared_ptr<Celebration> celebration() const { return screen->getChild<Celebration>("celebration"); }
    std::shared_ptr<IdleNudge> nudge() const { return screen->getChild<IdleNudge>("nudge"); }
    // Presses at a stage point and says whether the press reached the hand (and not `cover`).
    bool pressReachesTheHand(engine::Point at, const engine::DisplayObject& cover) {
        bool reached = false;
        auto id = screen->handMc()->addEventListener(engine::PointerEvent::MOUSE_DOWN, [&](engine::Event&) { reached = true; });
        EXPECT_FALSE(within(host.stage().targetAt(at), cover)) << "the cover takes the pointer at " << at.x << "," << at.y;
        host.down(at.x, at.y);
        host.step();
        host.up(at.x, at.y);
        host.step();
        screen->handMc()->removeEventListener(engine::PointerEvent::MOUSE_DOWN, id);
        return reached;
    }
    engine::Point stageCentre(const engine::DisplayObject& o) { return o.getBounds(&host.stage()).center(); }
};

TEST_F(CareFeedback, AFinishedStepBurstsOverTheHandWithAPraiseWordThatLetsTapsThrough) {
    auto shown = celebration();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->playing());
    pressMenu();
    ASSERT_GT(rubUntilReported("handMc.quhui.con"), 0);
    ASSERT_TRUE(shown->playing()) << "no celebration when the foam step ended";
    EXPECT_EQ(shown->scaleX(), 1);
    // Over the hand, with the first praise word in the player's language.
    engine::Rectangle hand = screen->handMc()->getBounds(&host.stage());
    EXPECT_TRUE(inside(hand, stageCentre(*shown)));
    EXPECT_EQ(shown->praiseKey(), "IDS_TR_WELL_DONE");
    auto word = shown->requireChild<engine::TextField>("ribbon.word1");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->text(), "Well done!");
    EXPECT_TRUE(word->visible());
    EXPECT_FALSE(shown->requireChild("ribbon.word2")->visible());

    host.step(8);
    // Nothing of it takes the pointer, where its ribbon and its stars are.
    for (const char* part : {"ribbon", "p1", "p2", "p5"})
        EXPECT_FALSE(within(host.stage().targetAt(stageCentre(*shown->getChildByName(part))), *shown)) << part;
    // Burst right over the next step's button, it lets the tap that starts the step through.
    engine::Point button = screen->globalToLocal(stageCentre(*screen->bsMc()));
    shown->play(button.x, button.y, 0);
    host.step(8);
    ASSERT_TRUE(within(host.stage().targetAt(stageCentre(*screen->bsMc())), *screen->bsMc()));
    pressMenu();
    EXPECT_EQ(menuFrame(), game::UIGamePage1::RUNNING_FRAME);
    EXPECT_EQ(screen->stepNum, 2);
    // About a second, then gone.
    host.step(int(Celebration::SECONDS * 30));
    EXPECT_FALSE(shown->playing());
}

TEST_F(CareFeedback, EachStepPraisesWithTheNextWordAndTheLastStepCelebratesLarger) {
    auto shown = celebration();
    ASSERT_NE(shown, nullptr);
    struct Case { int frame; const char* label; const char* praise; };
    for (Case c : {Case{4, "quba", "IDS_TR_AMAZING"}, Case{5, "jianzhijia", "IDS_TR_EXCELLENT"},
                   Case{6, "mozhijia", "IDS_TR_WELL_DONE"}}) {
        SCOPED_TRACE(c.label);
        screen->stepNum = c.frame;
        report(c.label);
        EXPECT_TRUE(shown->playing());
        EXPECT_EQ(shown->praiseKey(), c.praise);
        EXPECT_EQ(shown->scaleX(), 1);
    }
    screen->stepNum = 12;
    report("shuangfushui");
    EXPECT_TRUE(shown->playing());
    EXPECT_EQ(shown->scaleX(), Celebration::LARGE_SCALE);
    // The curtain still comes as before.
    host.step(200);
    EXPECT_EQ(rootLabel(), "game3");
}

TEST_F(CareFeedback, AfterEightIdleSecondsTheHintPointerShowsWhereToWorkUntilTheNextInput) {
    auto hint = nudge();
    ASSERT_NE(hint, nullptr);
    // Waiting for the first step's button: the pointer taps on the button.
    host.step(kIdleTicks - 5);
    EXPECT_FALSE(hint->showing());
    host.step(10);
    ASSERT_TRUE(hint->showing());
    EXPECT_TRUE(hint->getChildByName("tap")->visible());
    EXPECT_TRUE(inside(screen->bsMc()->getBounds(&host.stage()), hint->localToGlobal({0, 0})));

    // The press that starts the foam step ends the nudge; the count starts again.
    pressMenu();
    EXPECT_FALSE(hint->showing());
    host.step(kIdleTicks - 5);
    EXPECT_FALSE(hint->showing());
    host.step(10);
    ASSERT_TRUE(hint->showing());
    // Rubbing, on the hand and away from the progress bar.
    EXPECT_TRUE(hint->getChildByName("rub")->visible());
    EXPECT_FALSE(hint->getChildByName("tap")->visible());
    engine::Point at = hint->localToGlobal({0, 0});
    EXPECT_TRUE(inside(screen->handMc()->getBounds(&host.stage()), at));
    engine::Rectangle bar = screen->tsMc()->getBounds(&host.stage());
    EXPECT_FALSE(inside({bar.x - 60, bar.y - 60, bar.width + 120, bar.height + 120}, at));

    // It takes no pointer: a press where it shows reaches the hand, and ends it.
    EXPECT_TRUE(pressReachesTheHand(at, *hint));
    EXPECT_FALSE(hint->showing());
    // A mere move ends it too.
    host.step(kIdleTicks + 5);
    ASSERT_TRUE(hint->showing());
    host.move(at.x + 30, at.y);
    host.step();
    EXPECT_FALSE(hint->showing());
}

TEST_F(CareFeedback, TheNudgeStaysAwayWhileTheSpaPlaysByItself) {
    auto hint = nudge();
    ASSERT_NE(hint, nullptr);
    screen->stepNum = 8;
    screen->bsMc()->gotoAndStop(game::UIGamePage1::RUNNING_FRAME);
    host.move(10, 10);
    host.step(kIdleTicks * 2);
    EXPECT_FALSE(hint->showing());
}

TEST_F(CareFeedback, TheNudgeOfAToolStepPointsAtItsFirstOpenPiece) {
    auto hint = nudge();
    ASSERT_NE(hint, nullptr);
    // The nail step's class is left out here: its nails stand uncut as it would leave them.
    for (int i = 1; i <= 10; ++i) clip("handMc.zhijia.t" + std::to_string(i))->gotoAndStop(1);
    struct Case { int step; const char* piece; const char* gesture; int done; };
    for (Case c : {Case{4, "handMc.quba.b1", "rub", 0}, Case{5, "handMc.zhijia.t1", "tap", 0},
                   Case{6, "handMc.zhijia.t2", "rub", 3}}) {
        SCOPED_TRACE(c.piece);
        screen->stepNum = c.step;
        screen->bsMc()->gotoAndStop(game::UIGamePage1::RUNNING_FRAME);
        // A piece already done is passed over.
        if (c.done) clip("handMc.zhijia.t1")->gotoAndStop(c.done);
        host.move(10, 10);
        host.step(kIdleTicks + 5);
        ASSERT_TRUE(hint->showing());
        EXPECT_TRUE(hint->getChildByName(c.gesture)->visible());
        EXPECT_TRUE(inside(child(c.piece)->getBounds(&host.stage()), hint->localToGlobal({0, 0})));
    }
}
