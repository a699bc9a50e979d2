/*
 * Steps a test host tick by tick and checks the order of the phases, the clock, and what happens
 * when callbacks throw, drop objects, create clips or change the pollers while a tick runs.
 * Callbacks append to a list or bump a counter, which is compared after the step. A clip shows
 * frame 1 for its first tick, and the frame numbers and step counts in these tests rest on that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "TestHost.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

std::shared_ptr<Timeline> twoFrames() {
    auto t = std::make_shared<Timeline>();
    t->totalFrames = 2;
    return t;
}

}  // namespace

// One tick: input, timers, network, playheads, enterFrame, frame scripts (parent first), tweens.
TEST(TickOrder, PhasesRunInTheDocumentedOrder) {
    TestHost host;
    std::vector<std::string> order;
    auto parent = std::make_shared<Clip>(twoFrames());
    auto child = std::make_shared<Clip>(twoFrames());
    parent->addChild(child);
    host.stage().addChild(parent);
    host.step(2);  // frame 1 shown for a tick, then frame 2
    // Both clips stand on frame 2 here, so the next tick wraps them to frame 1 and runs these
    // scripts for the first time. Playheads move before enterFrame, which is why its listener
    // already sees 1.
    parent->addFrameScript(1, [&] { order.push_back("parent script on " + std::to_string(parent->currentFrame())); });
    child->addFrameScript(1, [&] { order.push_back("child script"); });
    parent->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        order.push_back("enterFrame sees frame " + std::to_string(parent->currentFrame()));
    });
    host.runtime().addPoller([&] { order.push_back("network"); });
    host.stage().addEventListener(Event::DEACTIVATE, [&](Event&) { order.push_back("input"); });
    host.deactivate();
    host.step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "network", "enterFrame sees frame 1",
                                               "parent script on 1", "child script"}));
}

TEST(TickOrder, ClockMovesByExactlyOneTickLength) {
    TestHost host(30);
    host.step(3);
    // Three ticks at 30 a second are 3 * 1000 / 30 = 100 milliseconds.
    EXPECT_DOUBLE_EQ(host.now(), 100.0);
    EXPECT_EQ(host.runtime().frame(), 3);
    EXPECT_DOUBLE_EQ(getTimer(host.motion()), 100.0);
}

TEST(TickOrder, EnterFrameReachesObjectsOffTheStageAndSkipsThoseThatLeave) {
    TestHost host;
    auto offStage = std::make_shared<Shape>();
    auto second = std::make_shared<Shape>();
    int offCount = 0, secondCount = 0;
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        ++offCount;
        // This drops the last owning reference, so the broadcast must not keep its receivers
        // alive. The order of registration matters too: the first object has to be reached before
        // the second.
        second.reset();  // dies before its turn in this broadcast
    });
    second->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++secondCount; });
    host.step();
    EXPECT_EQ(offCount, 1);
    EXPECT_EQ(secondCount, 0);
}

TEST(TickOrder, AnEscapingErrorIsLoggedAndTheTickGoesOn) {
    TestHost host;
    LogCapture logs;
    int after = 0;
    auto a = std::make_shared<Shape>();
    a->addEventListener(Event::ENTER_FRAME, [](Event&) { throw std::runtime_error("boom"); });
    host.runtime().addPoller([] { throw std::runtime_error("poll failed"); });
    auto clip = std::make_shared<Clip>(twoFrames());
    // The clip reaches frame 2 in the second tick, and frame scripts run after the pollers and
    // enterFrame. A count of 1 therefore shows that the later phases still run in a tick where
    // both of those have thrown.
    clip->addFrameScript(2, [&] { ++after; });
    host.stage().addChild(clip);
    host.step(2);
    EXPECT_TRUE(logs.contains("boom"));
    EXPECT_TRUE(logs.contains("poll failed"));
    EXPECT_EQ(after, 1);
}

TEST(TickOrder, ClipCreatedDuringTheTickShowsFrameOneFirst) {
    TestHost host;
    std::shared_ptr<Clip> late;
    auto host_clip = std::make_shared<Clip>(twoFrames());
    host.stage().addChild(host_clip);
    host_clip->addFrameScript(2, [&] {
        // Scripts run after the playheads have moved, so the new clip misses that phase in this
        // tick and stays on frame 1 until the next step.
        late = std::make_shared<Clip>(twoFrames());
        host.stage().addChild(late);
    });
    host.step(2);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->currentFrame(), 1);
    host.step();
    EXPECT_EQ(late->currentFrame(), 2);
}

TEST(TickOrder, PollersChangedDuringThePhaseTakeEffectInOrder) {
    TestHost host;
    std::vector<std::string> ran;
    int self = 0;
    // The id is captured by reference because it is known only once addPoller returns, which is
    // before any step runs the callback. The callback goes on using its captures after removing
    // itself, so it must stay alive until it returns. The poller it adds waits for the next tick.
    self = host.runtime().addPoller([&] {
        ran.push_back("once");
        host.runtime().removePoller(self);
        host.runtime().addPoller([&] { ran.push_back("added"); });
    });
    host.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"once"}));
    host.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "added"}));
}
