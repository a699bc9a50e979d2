/*
 * Checks repeating timers, delayed calls and timeouts by stepping a test host one tick at a time
 * and comparing what fired with exact tick numbers. Where order matters, a log listens to the
 * timers and prefixes each event with the runtime's frame, so a single list comparison covers both
 * order and tick. Elsewhere the tests read counts and running state between steps. Time passes
 * only through the host, so a due time is the delay rounded up to whole ticks, counted from
 * start().
 */
#include "engine/motion/Timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestHost.h"
#include "engine/motion/Timers.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

// Records "<frame> <name> <event>" for each event of the timers it watches.
class TimerLog {
public:
    // Keeps a reference, so the host must outlive the log.
    explicit TimerLog(TestHost& host) : host_(host) {}

    // The name is copied into each listener, but the log is captured by pointer and must outlive
    // the events. Call this before adding a handler that destroys or stops timers, so that the
    // event is noted first.
    void watch(Timer& timer, const std::string& name) {
        for (const char* type : {TimerEvent::TIMER, TimerEvent::TIMER_COMPLETE})
            timer.addEventListener(type, [this, name](Event& e) { note(name + " " + e.type()); });
    }
    // Reads the frame when the event happens. The first step is frame 1, so an event after three
    // steps is noted with 3.
    void note(const std::string& what) { lines.push_back(std::to_string(host_.runtime().frame()) + " " + what); }

    std::vector<std::string> lines;

private:
    TestHost& host_;
};

using Lines = std::vector<std::string>;

TEST(TimerTest, FiresEveryDelayThenCompletesAfterTheLastRepeat) {
    TestHost host;  // 30 fps: 100 ms is three ticks
    TimerLog log(host);
    Timer timer(host.motion(), 100, 3);
    log.watch(timer, "t");
    timer.start();
    // Three ticks more than the last beat needs, so a fourth beat at tick 12 would show up in the
    // log.
    host.step(12);
    EXPECT_EQ(log.lines, (Lines{"3 t timer", "6 t timer", "9 t timer", "9 t timerComplete"}));
    EXPECT_EQ(timer.currentCount(), 3);
    EXPECT_FALSE(timer.running());
}

TEST(TimerTest, RepeatCountZeroRunsUntilStopped) {
    TestHost host;
    Timer timer(host.motion(), 1000);
    int completes = 0;
    timer.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completes; });
    timer.start();
    // 300 ticks are 10 s. The tenth beat falls on the very last of them, so a due time that
    // slipped by one tick would give 9.
    host.step(30 * 10);
    EXPECT_EQ(timer.currentCount(), 10);
    EXPECT_TRUE(timer.running());
    EXPECT_EQ(completes, 0);
}

TEST(TimerTest, DueTimersFireEarliestFirstThenInStartOrder) {
    TestHost host;
    TimerLog log(host);
    // Tick 1 is at 33.3 ms, where the 10 ms and 30 ms timers are both due. tieA beats at 50 ms
    // (tick 2) and 100 ms (tick 3): its second beat counts from the first one's due time, since
    // counting from tick 2 at 66.7 ms would give 116.7 ms and tick 4.
    Timer slow(host.motion(), 30, 1), fast(host.motion(), 10, 1), tieA(host.motion(), 50, 2), tieB(host.motion(), 100, 1);
    log.watch(slow, "slow");
    log.watch(fast, "fast");
    log.watch(tieA, "tieA");
    log.watch(tieB, "tieB");
    slow.start();
    fast.start();
    tieB.start();
    tieA.start();  // its second beat is due at 100 ms, like tieB's first, but it started later
    host.step(3);
    // A timer's completion comes straight after its last beat, before the next due timer fires.
    EXPECT_EQ(log.lines, (Lines{"1 fast timer", "1 fast timerComplete", "1 slow timer", "1 slow timerComplete",
                                "2 tieA timer", "3 tieB timer", "3 tieB timerComplete", "3 tieA timer",
                                "3 tieA timerComplete"}));
}

TEST(TimerTest, ALateTimerFiresOnceAndDropsTheBeatsItMissed) {
    TestHost host;
    Timer timer(host.motion(), 100);
    timer.start();
    host.step(2);
    // The clock goes from 66.7 ms to 1066.7 ms, and the next step brings it to 1100 ms. Ten beats
    // have passed by then but only one fires; the next is due at 1200 ms, three ticks on.
    host.runtime().clock().advance(1000);  // a long stall of the window host
    host.step();
    EXPECT_EQ(timer.currentCount(), 1);
    host.step(2);
    EXPECT_EQ(timer.currentCount(), 1);
    host.step();
    EXPECT_EQ(timer.currentCount(), 2);
}

TEST(TimerTest, StopKeepsTheCountAndResetClearsIt) {
    TestHost host;
    Timer timer(host.motion(), 100, 3);
    timer.start();
    host.step(7);  // fired at ticks 3 and 6
    timer.stop();
    host.step(10);
    EXPECT_EQ(timer.currentCount(), 2);
    EXPECT_FALSE(timer.running());

    timer.start();  // counts a full delay from now, and only the one repeat left
    // The stop came one tick into the third countdown. Had start() resumed the two ticks left
    // over, the timer would fire within this step.
    host.step(2);
    EXPECT_EQ(timer.currentCount(), 2);
    host.step(1);
    EXPECT_EQ(timer.currentCount(), 3);
    EXPECT_FALSE(timer.running());

    // The count has reached the repeat limit, so clearing it is what gives the next start() all
    // three beats again.
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    timer.start();
    host.step(9);
    EXPECT_EQ(timer.currentCount(), 3);
}

TEST(TimerTest, ChangingDelayOrRepeatCountWhileRunning) {
    TestHost host;
    Timer timer(host.motion(), 100);
    timer.start();
    host.step(2);
    timer.setDelay(200);  // the countdown starts again: due six ticks from now
    // On the old countdown's start, 200 ms would be reached at tick 6, four ticks from here, and
    // this step would catch it.
    host.step(5);
    EXPECT_EQ(timer.currentCount(), 0);
    host.step(1);
    EXPECT_EQ(timer.currentCount(), 1);
    // One beat has already fired, so the new limit is met and the timer stops at once, without
    // waiting for a tick.
    timer.setRepeatCount(1);
    EXPECT_FALSE(timer.running());
}

TEST(TimerTest, NegativeOrNonFiniteDelaysAreRefused) {
    TestHost host;
    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_THROW((Timer{host.motion(), bad}), std::range_error) << bad;
        Timer ok(host.motion(), 5);
        EXPECT_THROW(ok.setDelay(bad), std::range_error) << bad;
        // A refused delay leaves the old one in place.
        EXPECT_EQ(ok.delay(), 5);
    }
}

TEST(TimerTest, ATimerStartedInAHandlerIsNotDueInThatTick) {
    TestHost host;
    TimerLog log(host);
    Timer first(host.motion(), 100, 1), zero(host.motion(), 0, 1), restarted(host.motion(), 100, 2);
    log.watch(first, "first");
    log.watch(zero, "zero");
    log.watch(restarted, "restarted");
    // Runs at tick 3. A zero delay is due immediately, yet it waits for tick 4, which keeps a
    // handler that starts timers from extending the current tick. The restarted timer counts 100
    // ms from here and beats at tick 6; its second beat, at tick 9, lies beyond the seven steps.
    first.addEventListener(TimerEvent::TIMER, [&](Event&) {
        zero.start();
        restarted.reset();  // was due in this tick too; now it starts over
        restarted.start();
    });
    first.start();
    restarted.start();
    host.step(7);
    EXPECT_EQ(log.lines, (Lines{"3 first timer", "3 first timerComplete", "4 zero timer", "4 zero timerComplete",
                                "6 restarted timer"}));
}

TEST(TimerTest, AZeroDelayTimerStartedByInputFiresOnTheNextTick) {
    TestHost host;
    Timer zero(host.motion(), 0, 1);
    host.runtime().queueInput([&] { zero.start(); });  // input comes before the timers in a tick
    host.step();
    EXPECT_EQ(zero.currentCount(), 0);
    host.step();
    EXPECT_EQ(zero.currentCount(), 1);
}

TEST(TimerTest, AHandlerMayStopOrDestroyTimersDueInTheSameTick) {
    TestHost host;
    TimerLog log(host);
    // Timers that a handler destroys are held by unique_ptr. All four are due at tick 3, so the
    // order of the start() calls below decides which handler runs first.
    auto self = std::make_unique<Timer>(host.motion(), 100, 1);
    Timer killer(host.motion(), 100, 1);
    auto victim = std::make_unique<Timer>(host.motion(), 100);
    Timer stopped(host.motion(), 100);
    log.watch(killer, "killer");
    log.watch(*victim, "victim");
    log.watch(stopped, "stopped");
    log.watch(*self, "self");
    // This destroys the timer in the middle of its own dispatch, so the firing code may not touch
    // the timer once its handlers return.
    self->addEventListener(TimerEvent::TIMER, [&](Event&) { self.reset(); });  // ends before "timerComplete"
    killer.addEventListener(TimerEvent::TIMER, [&](Event&) {
        victim.reset();
        stopped.stop();
    });
    self->start();
    killer.start();
    victim->start();
    stopped.start();
    // Reaches tick 6, where the two endlessly repeating timers would beat again if either were
    // still scheduled.
    host.step(6);
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(log.lines, (Lines{"3 self timer", "3 killer timer", "3 killer timerComplete"}));
}

TEST(TimerTest, AThrowingHandlerIsLoggedAndTheOtherTimersStillFire) {
    TestHost host;
    LogCapture logs;
    Timer bad(host.motion(), 100, 1), good(host.motion(), 100, 1);
    bad.addEventListener(TimerEvent::TIMER, [](Event&) { throw std::runtime_error("handler broke"); });
    // Started first, so its exception is thrown before the other timer has had its turn in the
    // same tick.
    bad.start();
    good.start();
    host.step(3);
    EXPECT_TRUE(logs.contains("handler broke"));
    EXPECT_EQ(good.currentCount(), 1);
}

// A timer running when its runtime ends just stops, and goes later without harm.
TEST(TimerTest, ATimerStopsWhenItsRuntimeEnds) {
    // Declared outside the block so that it outlives the host and its runtime.
    std::unique_ptr<Timer> timer;
    {
        TestHost host;
        timer = std::make_unique<Timer>(host.motion(), 100);
        timer->start();
        host.step(3);
        EXPECT_EQ(timer->currentCount(), 1);
    }
    EXPECT_FALSE(timer->running());
    // Both stopping and destroying the timer must work without reaching for the runtime, which is
    // gone by now.
    timer->stop();
    timer.reset();
}

TEST(DelayedCallTest, RunsOnceAfterItsDelay) {
    TestHost host;
    int runs = 0;
    // Delayed calls take seconds, while timers take milliseconds: 0.5 s is 15 ticks.
    DelayedCall call = delayedCall(host.motion(), 0.5, [&] { ++runs; });
    host.step(14);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(call.pending());
    host.step(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(call.pending());
    host.step(30);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(host.runtime().timers().runningCount(), 0);
}

TEST(DelayedCallTest, ACancelledCallNeverRuns) {
    TestHost host;
    int runs = 0;
    DelayedCall call = delayedCall(host.motion(), 0.1, [&] { ++runs; });
    // Copies refer to the same scheduled call, so cancelling one ends it for the other.
    DelayedCall copy = call;
    host.step(2);
    copy.cancel();
    EXPECT_FALSE(call.pending());
    host.step(10);
    EXPECT_EQ(runs, 0);
    call.cancel();  // again, after it is gone: nothing happens
    // A default-made handle has no call behind it, and cancelling it does nothing.
    DelayedCall().cancel();
}

TEST(DelayedCallTest, ACallMayScheduleAndCancelOthers) {
    TestHost host;
    std::vector<long long> ranAt;
    // Declared ahead of the first call, whose callback captures it by reference, and assigned
    // before any tick runs.
    DelayedCall later;
    // The returned handle is dropped, and the call still runs. Both calls are due at tick 3; this
    // one was scheduled first, so it cancels the other just before its turn and -1 is not
    // recorded. The nested call with zero delay runs at tick 4.
    delayedCall(host.motion(), 0.1, [&] {
        ranAt.push_back(host.runtime().frame());
        delayedCall(host.motion(), 0, [&] { ranAt.push_back(host.runtime().frame()); });
        later.cancel();
    });
    later = delayedCall(host.motion(), 0.1, [&] { ranAt.push_back(-1); });
    host.step(6);
    EXPECT_EQ(ranAt, (std::vector<long long>{3, 4}));
}

TEST(DelayedCallTest, TimeoutsAreClearedById) {
    TestHost host;
    std::vector<std::string> ran;
    unsigned a = setTimeout(host.motion(), [&] { ran.push_back("a"); }, 100);
    unsigned b = setTimeout(host.motion(), [&] { ran.push_back("b"); }, 100);
    EXPECT_NE(a, b);
    clearTimeout(host.motion(), a);
    // An id that was not handed out is ignored, and the timeout still waiting is unaffected.
    clearTimeout(host.motion(), 12345);
    host.step(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace engine
