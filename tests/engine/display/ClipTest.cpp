/*
 * Checks how a clip moves its playhead, creates and drops children as their frame spans begin and
 * end, and runs frame scripts. The fixture puts a clip with the same sample timeline on a new test
 * stage for each test. Tests move the playhead either by stepping the host, which advances it in
 * time, or by goto calls, which act without a step. A counter in the child's factory tells a kept
 * child from a rebuilt one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "TestHost.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// Five frames; "spark" lives on frames 2-4 with x tweened 0 -> 30 from 2 to 4; labels on 1 and 3.
std::shared_ptr<Timeline> sampleTimeline(int* created) {
    auto t = std::make_shared<Timeline>();
    t->totalFrames = 5;
    t->labels = {{"intro", 1}, {"middle", 3}};
    TimelinePlacement base;
    base.name = "base";
    base.firstFrame = 1;
    base.lastFrame = 5;
    base.create = [] { return std::make_shared<Shape>(); };
    base.keys = {TimelineKey{1}};
    TimelinePlacement spark;
    spark.name = "spark";
    spark.firstFrame = 2;
    spark.lastFrame = 4;
    // The factory counts through the caller's pointer, so that counter must stay alive as long as
    // the clip can still build children.
    spark.create = [created] { ++*created; return std::make_shared<Shape>(); };
    TimelineKey k2{2};
    // The tween runs from this key to the next: on frame 3, halfway between 2 and 4, x is 0 + 30 *
    // 1/2 = 15.
    k2.tween = true;
    TimelineKey k4{4};
    k4.x = 30;
    spark.keys = {k2, k4};
    t->placements = {base, spark};
    return t;
}

class ClipTimeline : public ::testing::Test {
protected:
    void SetUp() override {
        clip = std::make_shared<Clip>(sampleTimeline(&created));
        host.stage().addChild(clip);
    }
    TestHost host;
    int created = 0;
    std::shared_ptr<Clip> clip;
};

}  // namespace

TEST_F(ClipTimeline, PlaysAndLoopsOneFramePerTick) {
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->isPlaying());
    host.step();  // a new clip shows its frame 1 for one tick
    EXPECT_EQ(clip->currentFrame(), 1);
    host.step(2);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->currentLabel(), "middle");
    host.step(1);
    EXPECT_EQ(clip->currentLabel(), "middle");  // frame 4 has no label of its own
    EXPECT_EQ(clip->currentFrameLabel(), "");
    // From frame 4 the two steps give 5 and then 1 again.
    host.step(2);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(ClipTimeline, ChildLivesForItsSpanAndComesBackNew) {
    EXPECT_EQ(clip->getChildByName("spark"), nullptr);
    // The first step still shows frame 1; the second reaches frame 2, where the span of "spark"
    // begins.
    host.step(2);
    auto first = clip->getChildByName("spark");
    ASSERT_NE(first, nullptr);
    // The timeline never sets a blend mode, so this value can survive only if the same object is
    // kept.
    first->setBlendMode(BlendMode::Layer);  // state kept while the playhead stays inside the span
    host.step();
    EXPECT_EQ(clip->getChildByName("spark"), first);
    EXPECT_EQ(first->blendMode(), BlendMode::Layer);
    EXPECT_DOUBLE_EQ(first->x(), 15);  // tweened midpoint
    // Frames 4 and 5: the playhead has passed the span's last frame.
    host.step(2);
    EXPECT_EQ(clip->getChildByName("spark"), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    host.step(2);
    auto second = clip->getChildByName("spark");
    ASSERT_NE(second, nullptr);
    // The test still holds the first child, so its address cannot be used again and the comparison
    // is sound.
    EXPECT_NE(second, first);
    EXPECT_EQ(created, 2);
    // Depth order follows the placements: base below spark.
    EXPECT_LT(clip->getChildIndex(*clip->getChildByName("base")), clip->getChildIndex(*second));
}

TEST_F(ClipTimeline, ChildRemovedByScriptStaysGoneWhileInSpan) {
    clip->gotoAndStop(2);
    clip->removeChild(*clip->getChildByName("spark"));
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("spark"), nullptr);
    // Frame 5 lies outside the span. Leaving it ends the effect of the script's removal, and
    // entering again at frame 2 builds a new child.
    clip->gotoAndStop(5);
    clip->gotoAndStop(2);
    EXPECT_NE(clip->getChildByName("spark"), nullptr);
}

TEST_F(ClipTimeline, GotoClampsFramesAndResolvesLabels) {
    struct Case { int frame; int expected; };
    for (Case c : {Case{0, 1}, Case{-7, 1}, Case{3, 3}, Case{99, 5}}) {
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentFrame(), c.expected) << c.frame;
    }
    clip->gotoAndPlay("middle");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_TRUE(clip->isPlaying());
    LogCapture logs;
    // An unknown label leaves the playhead where it was and is named in the log.
    clip->gotoAndStop("missing");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_TRUE(logs.contains("missing"));
    // From 3 the calls give 4, 5 and 5: stepping past the last frame does not wrap, unlike
    // playing.
    clip->nextFrame();
    clip->nextFrame();
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndStop(1);
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(ClipTimeline, FrameScriptsRunOnEachEntry) {
    std::vector<int> ran;
    clip->addFrameScript(2, [&] { ran.push_back(2); });
    clip->addFrameScript(5, [&] { ran.push_back(5); });
    host.step(7);  // frames 1,2,3,4,5,1,2
    EXPECT_EQ(ran, (std::vector<int>{2, 5, 2}));
}

TEST_F(ClipTimeline, GotoInsideAScriptAppliesWhenItReturns) {
    std::vector<std::string> seen;
    clip->addFrameScript(2, [&] {
        clip->gotoAndStop(4);
        // Recorded after the goto call, so the text proves that the playhead had not moved yet
        // while the script was running.
        seen.push_back("2 still on " + std::to_string(clip->currentFrame()));
    });
    clip->addFrameScript(4, [&] { seen.push_back("4 ran"); });
    host.step(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"2 still on 2", "4 ran"}));
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(ClipTimeline, GotoOutsideScriptsBuildsChildrenAndRunsTheScriptAtOnce) {
    bool ran = false;
    clip->addFrameScript(3, [&] { ran = true; });
    // No host step follows: the children and the script must be ready when this call returns.
    clip->gotoAndStop(3);
    EXPECT_TRUE(ran);
    EXPECT_NE(clip->getChildByName("spark"), nullptr);
}

TEST_F(ClipTimeline, StopInFrameOneScriptHoldsTheClip) {
    auto c = std::make_shared<Clip>(sampleTimeline(&created));
    // Takes a raw pointer because the clip owns its scripts; a shared one would make the clip own
    // itself and never be freed. It is added before the clip joins the stage, so that frame 1
    // already has its script.
    c->addFrameScript(1, [c = c.get()] { c->stop(); });
    host.stage().addChild(c);
    host.step(3);
    EXPECT_EQ(c->currentFrame(), 1);
}

TEST_F(ClipTimeline, ScriptsThatJumpForeverAreCut) {
    // The two scripts send the playhead back and forth between 2 and 3. Without a limit on such
    // jumps the goto below would never return.
    clip->addFrameScript(2, [&] { clip->gotoAndStop(3); });
    clip->addFrameScript(3, [&] { clip->gotoAndStop(2); });
    LogCapture logs;
    clip->gotoAndStop(2);
    EXPECT_TRUE(logs.contains("keep jumping"));
}
