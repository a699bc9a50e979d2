/*
 * Checks property tweens by stepping a host at a known frame rate and reading the shape's values
 * at chosen ticks. Creating a tween registers it with the host's motion, and each later step moves
 * the target until the duration is reached, when the exact end values are set and the completion
 * callback runs. The handle returned at creation tells whether the tween is still active. Many
 * expected values are compared exactly, so durations are picked to put midpoints and ends on whole
 * ticks.
 */
#include "engine/motion/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/Shape.h"
#include "TestHost.h"
#include "engine/motion/Tweens.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

// Gives each test its own host and shape. The shape is shared because tweens take a shared
// pointer, yet they do not own it, so a test that resets box destroys it.
class TweenTest : public ::testing::Test {
protected:
    TestHost host;  // 30 fps
    std::shared_ptr<Shape> box = std::make_shared<Shape>();
};

TEST_F(TweenTest, LinearTweenPassesTheExactMidpointAndEndsOnItsLastTick) {
    box->setX(10);
    auto tween = Tween::to(host.motion(), box, 1, {.x = 110, .ease = Ease::linear});
    // Halfway through 30 ticks: 10 + 100 * 0.5 = 60, with no rounding error allowed.
    host.step(15);
    EXPECT_EQ(box->x(), 60);
    host.step(14);
    EXPECT_LT(box->x(), 110);
    EXPECT_TRUE(tween->active());
    host.step(1);
    EXPECT_EQ(box->x(), 110);
    EXPECT_FALSE(tween->active());
    EXPECT_FALSE(Tween::isTweening(host.motion(), box.get()));
}

// ticks is the duration times the rate, rounded up: 0.45 s at 30 fps is 13.5 ticks, so the tween
// ends on tick 14. The 0.3 s case must end on tick 9 and not slip to 10 through floating-point
// error.
struct RateCase {
    double fps;
    double seconds;
    int ticks;
};

TEST(TweenClockTest, ATweenEndsOnTheFirstTickAtOrAfterItsDuration) {
    const RateCase cases[] = {{30, 1, 30}, {60, 1, 60}, {24, 1, 24}, {30, 0.5, 15}, {30, 0.3, 9}, {30, 0.45, 14}};
    for (const auto& c : cases) {
        TestHost host(c.fps);
        auto box = std::make_shared<Shape>();
        int completed = 0;
        Tween::to(host.motion(), box, c.seconds, {.y = 386, .onComplete = [&] { ++completed; }});
        // Stops one tick short, so that ending early and ending late both fail.
        host.step(c.ticks - 1);
        EXPECT_EQ(completed, 0) << c.fps << " fps, " << c.seconds << " s";
        EXPECT_NE(box->y(), 386) << c.fps << " fps, " << c.seconds << " s";
        host.step(1);
        EXPECT_EQ(completed, 1) << c.fps << " fps, " << c.seconds << " s";
        EXPECT_EQ(box->y(), 386) << c.fps << " fps, " << c.seconds << " s";
    }
}

// The name serves only to tell the cases apart in failure messages.
struct EaseCase {
    const char* name;
    double (*ease)(double);
};

TEST_F(TweenTest, EveryEaseEndsExactlyOnTheTargetsOfAllProperties) {
    const EaseCase cases[] = {{"linear", Ease::linear}, {"quadIn", Ease::quadIn},       {"quadOut", Ease::quadOut},
                              {"quadInOut", Ease::quadInOut}, {"sineIn", Ease::sineIn}, {"sineOut", Ease::sineOut},
                              {"sineInOut", Ease::sineInOut}, {"backIn", Ease::backIn}, {"backOut", Ease::backOut}};
    for (const auto& c : cases) {
        // The curves themselves may be off by a rounding error at their ends. The properties below
        // are compared exactly, so the last tick has to set the target value itself, not start
        // plus eased change.
        EXPECT_NEAR(c.ease(0), 0, 1e-12) << c.name;
        EXPECT_NEAR(c.ease(1), 1, 1e-12) << c.name;
        auto shape = std::make_shared<Shape>();
        shape->setPosition(3, 4);
        Tween::to(host.motion(), shape, 0.7, {.x = 123.456, .y = -0.3, .scaleX = 0.1, .scaleY = 2.7, .alpha = 0.3,
                               .rotation = -33.3, .ease = c.ease});
        // 0.7 s at 30 fps is exactly 21 ticks.
        host.step(21);
        EXPECT_EQ(shape->x(), 123.456) << c.name;
        EXPECT_EQ(shape->y(), -0.3) << c.name;
        EXPECT_EQ(shape->scaleX(), 0.1) << c.name;
        EXPECT_EQ(shape->scaleY(), 2.7) << c.name;
        EXPECT_EQ(shape->alpha(), 0.3) << c.name;
        EXPECT_EQ(shape->rotation(), -33.3) << c.name;
    }
}

TEST_F(TweenTest, BackOutOvershootsTheTargetBeforeSettlingOnIt) {
    box->setScale(0);
    Tween::to(host.motion(), box, 1, {.scale = 1, .ease = Ease::backOut});
    double highest = 0;
    // Covers 29 of the 30 ticks, leaving the last one to show the jump from above the target onto
    // it. The single scale value drives both axes, so they must agree on each tick.
    for (int i = 0; i < 29; ++i) {
        host.step();
        highest = std::max(highest, box->scaleX());
        EXPECT_EQ(box->scaleY(), box->scaleX());
    }
    EXPECT_NEAR(highest, 1.1, 0.005);  // the classic 10 % overshoot
    EXPECT_GT(box->scaleX(), 1);
    host.step();
    EXPECT_EQ(box->scaleX(), 1);
    EXPECT_EQ(box->scaleY(), 1);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    // The delay ends at tick 15, and the start value is read then: from 20, the midpoint at tick
    // 30 is 20 + 80 / 2 = 60. A start read at creation would give 50.
    auto tween = Tween::to(host.motion(), box, 1, {.y = 100, .delay = 0.5, .ease = Ease::linear});
    host.step(10);
    box->setY(20);  // moved by the game while the tween waits
    host.step(5);
    EXPECT_EQ(box->y(), 20);
    // A tween that is still waiting, or has only just begun, counts as active.
    EXPECT_TRUE(tween->active());
    host.step(15);
    EXPECT_EQ(box->y(), 60);
    host.step(15);
    EXPECT_EQ(box->y(), 100);
    EXPECT_FALSE(tween->active());
}

TEST_F(TweenTest, OnCompleteRunsOnceAndMayStartTheNextTween) {
    std::vector<long long> completedAt;
    // The callback adds a tween of the same object while the runtime is still processing the one
    // that ended.
    Tween::to(host.motion(), box, 0.5, {.x = 100, .onComplete = [&] {
        completedAt.push_back(host.runtime().frame());
        Tween::to(host.motion(), box, 0.5, {.x = 0, .ease = Ease::linear, .onComplete = [&] {
            completedAt.push_back(host.runtime().frame());
        }});
    }});
    host.step(15);
    EXPECT_EQ(box->x(), 100);  // the new tween moves from the next tick on
    host.step(1);
    // One of 15 linear steps from 100 to 0, about 93.33. The fraction has no exact binary form,
    // hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(box->x(), 100 - 100.0 / 15);
    host.step(30);
    // The second tween counts from tick 15, where it was created, so its 15 ticks end at 30.
    EXPECT_EQ(completedAt, (std::vector<long long>{15, 30}));
    EXPECT_EQ(box->x(), 0);
}

TEST_F(TweenTest, OnCompleteMayKillTweensIncludingItsOwn) {
    auto other = std::make_shared<Shape>();
    int otherDone = 0;
    // Declared first so that the callback can capture it by reference; it is assigned long before
    // tick 15 runs the callback.
    TweenPtr self;
    auto otherTween = Tween::to(host.motion(), other, 1, {.alpha = 0, .onComplete = [&] { ++otherDone; }});
    self = Tween::to(host.motion(), box, 0.5, {.x = 50, .onComplete = [&] {
        // The tween is already completing here, so killing it by handle and then by object must be
        // harmless.
        self->kill();
        Tween::killTweensOf(host.motion(), other.get());
        Tween::killTweensOf(host.motion(), box.get());
    }});
    host.step(15);
    // The other tween was halfway through its 30 ticks, so its alpha must freeze between 1 and 0.
    const double alphaWhenKilled = other->alpha();
    host.step(30);
    EXPECT_EQ(box->x(), 50);
    EXPECT_EQ(otherDone, 0);
    EXPECT_FALSE(otherTween->active());
    EXPECT_EQ(other->alpha(), alphaWhenKilled);
    EXPECT_GT(alphaWhenKilled, 0);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatObjectWhereItIs) {
    auto other = std::make_shared<Shape>();
    int completes = 0;
    Tween::to(host.motion(), box, 1, {.x = 100, .onComplete = [&] { ++completes; }});
    // Still in its delay when the kill comes at tick 10. Killing has to reach waiting tweens too,
    // or alpha would begin to fall at tick 15.
    Tween::to(host.motion(), box, 1, {.alpha = 0, .delay = 0.5, .onComplete = [&] { ++completes; }});
    Tween::to(host.motion(), other, 1, {.x = 100, .onComplete = [&] { ++completes; }});
    host.step(10);
    EXPECT_TRUE(Tween::isTweening(host.motion(), box.get()));
    Tween::killTweensOf(host.motion(), box.get());
    EXPECT_FALSE(Tween::isTweening(host.motion(), box.get()));
    const double x = box->x();
    // Runs to tick 50, past tick 45 where the delayed tween would have ended, so the one
    // completion counted is the other shape's.
    host.step(40);
    EXPECT_EQ(box->x(), x);
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_EQ(other->x(), 100);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ATweenOfAnObjectThatDiedIsDroppedSilently) {
    int completes = 0;
    std::weak_ptr<Shape> watch = box;
    auto tween = Tween::to(host.motion(), box, 1, {.x = 100, .onComplete = [&] { ++completes; }});
    host.step(5);
    // Drops the last owner in mid-tween. The later ticks must notice the missing target and remove
    // the tween without running its callback.
    box.reset();
    EXPECT_TRUE(watch.expired());  // the tween does not keep it alive
    host.step(30);
    EXPECT_FALSE(tween->active());
    EXPECT_EQ(tween->target(), nullptr);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(host.runtime().tweens().activeCount(), 0);
}

TEST_F(TweenTest, ANewerTweenTakesOverThePropertiesItShares) {
    int olderDone = 0;
    Tween::to(host.motion(), box, 1, {.x = 100, .alpha = 0, .ease = Ease::linear, .onComplete = [&] { ++olderDone; }});
    // Takes x from the tween above, which keeps only alpha.
    auto onlyX = Tween::to(host.motion(), box, 1, {.x = 500});
    host.step(10);
    Tween::to(host.motion(), box, 0.5, {.x = -50});  // takes x from both; the second one had nothing else
    host.step(15);
    EXPECT_EQ(box->x(), -50);
    EXPECT_FALSE(onlyX->active());
    // Reaches tick 30, where the oldest tween ends. It finishes alpha but must not write its
    // former x target of 100.
    host.step(5);
    EXPECT_EQ(box->x(), -50);
    EXPECT_EQ(box->alpha(), 0);
    EXPECT_EQ(olderDone, 1);  // it kept alpha and finished
}

TEST_F(TweenTest, AFromTweenShowsItsValuesAtOnceAndReturnsToTheObjectsOwn) {
    box->setPosition(40, 50);
    // The given values are the start and the object's current ones the end. They are applied at
    // creation, even though the motion waits a second, so the shape is not seen at its final place
    // first. Halfway, at tick 45, y is (1060 + 50) / 2 = 555.
    Tween::from(host.motion(), box, 1, {.y = 1060, .alpha = 0, .delay = 1, .ease = Ease::linear});
    EXPECT_EQ(box->y(), 1060);
    EXPECT_EQ(box->alpha(), 0);
    host.step(30);
    EXPECT_EQ(box->y(), 1060);
    host.step(15);
    EXPECT_EQ(box->y(), 555);
    host.step(15);
    EXPECT_EQ(box->y(), 50);
    EXPECT_EQ(box->alpha(), 1);
    // A property the tween does not name stays untouched.
    EXPECT_EQ(box->x(), 40);
}

TEST_F(TweenTest, AZeroLengthTweenAppliesAtOnce) {
    int completes = 0;
    // The callback runs inside this call, before the handle is returned, so it could not use that
    // handle yet.
    auto tween = Tween::to(host.motion(), box, 0, {.x = 7, .rotation = 90, .onComplete = [&] { ++completes; }});
    EXPECT_EQ(box->x(), 7);
    EXPECT_EQ(box->rotation(), 90);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween->active());
    // With a delay, even a zero-length tween waits: 0.1 s is three ticks.
    auto delayed = Tween::to(host.motion(), box, 0, {.x = 9, .delay = 0.1});
    EXPECT_EQ(box->x(), 7);
    host.step(3);
    EXPECT_EQ(box->x(), 9);
}

TEST_F(TweenTest, FailuresAreLoggedAndTheOtherTweensGoOn) {
    LogCapture logs;
    // A null target gives an inactive tween rather than a null handle, so callers can use the
    // result without checking it.
    auto nothing = Tween::to(host.motion(), nullptr, 1, {.x = 1});
    EXPECT_FALSE(nothing->active());
    EXPECT_TRUE(logs.contains("Cannot tween a null object."));
    // Created before the other tween and due on the same tick, so its exception must not cut that
    // tick short.
    Tween::to(host.motion(), box, 0.5, {.x = 1, .onComplete = [] { throw std::runtime_error("callback broke"); }});
    auto other = std::make_shared<Shape>();
    Tween::to(host.motion(), other, 0.5, {.x = 2});
    host.step(15);
    EXPECT_TRUE(logs.contains("callback broke"));
    EXPECT_EQ(other->x(), 2);
    // The tween whose callback threw has still been removed.
    EXPECT_FALSE(Tween::isTweening(host.motion(), box.get()));
}

}  // namespace
}  // namespace engine
