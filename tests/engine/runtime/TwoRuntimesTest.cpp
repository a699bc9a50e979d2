/*
 * Runs two hosts in one process and checks that nothing done through one shows up in the other.
 * The same objects are set up on both sides, then only a is moved on, and each check on a is
 * paired with one on b. The steps build on each other: b's timer and frame count are read first
 * while its clock stands still and again after its own few steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestHost.h"
#include "engine/display/Raster.h"
#include "engine/display/Shape.h"
#include "engine/library/Library.h"
#include "engine/motion/Timer.h"
#include "engine/motion/Timers.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweens.h"
#include "engine/render/ArtCache.h"
#include "engine/render/SvgArt.h"

namespace engine {
namespace {

// Joins a relative path to the test data folder, a macro the build has to define.
std::string data(const std::string& path) { return std::string(GLINTORA_TEST_DATA) + "/" + path; }

// Two runtimes side by side in one process, as two games would be: each has its own stage,
// clock, timers, tweens, pointer, art cache, library and exit, and sees nothing of the other's.
TEST(TwoRuntimes, ShareNothing) {
    TestHost a, b;

    int firedA = 0, firedB = 0;
    Timer timerA(a.motion(), 100, 1), timerB(b.motion(), 100, 1);
    timerA.addEventListener(TimerEvent::TIMER, [&](Event&) { ++firedA; });
    timerB.addEventListener(TimerEvent::TIMER, [&](Event&) { ++firedB; });
    timerA.start();
    timerB.start();
    auto boxA = std::make_shared<Shape>(), boxB = std::make_shared<Shape>();
    a.stage().addChild(boxA);
    b.stage().addChild(boxB);
    Tween::to(a.motion(), boxA, 1, {.x = 100});
    EXPECT_FALSE(Tween::isTweening(b.motion(), boxA.get()));
    EXPECT_EQ(b.runtime().tweens().activeCount(), 0);

    a.move(10, 20);
    // Thirty frames cover both the 100 ms timer and the one-second tween, so boxA has reached x =
    // 100.
    a.step(30);
    EXPECT_EQ(firedA, 1);
    EXPECT_EQ(firedB, 0) << "b's clock has not moved";
    EXPECT_DOUBLE_EQ(b.now(), 0);
    EXPECT_EQ(b.runtime().timers().runningCount(), 1);
    EXPECT_EQ(boxA->x(), 100);
    EXPECT_EQ(a.stage().pointer(), (Point{10, 20}));
    EXPECT_EQ(b.stage().pointer(), (Point{0, 0}));
    b.step(3);
    EXPECT_EQ(firedB, 1);
    EXPECT_EQ(firedA, 1);

    auto art = std::make_shared<SvgArt>(data("render/shapes.svg"));
    a.stage().addChild(art);
    Raster into(200, 160, true, 0);
    into.draw(*art);
    EXPECT_EQ(a.runtime().artCache().rasterisations(), 1u);
    EXPECT_EQ(b.runtime().artCache().rasterisations(), 0u);

    // Both libraries use the same art folder, so StartScreen can differ only through their symbol
    // folders.
    Library libraryA(data("library/symbols"), data("library/art")), libraryB(data("library/cycles"), data("library/art"));
    a.runtime().setLibrary(&libraryA);
    b.runtime().setLibrary(&libraryB);
    EXPECT_TRUE(a.runtime().library()->has("StartScreen"));
    EXPECT_FALSE(b.runtime().library()->has("StartScreen"));

    a.runtime().requestExit();
    a.step();
    EXPECT_TRUE(a.exited());
    EXPECT_FALSE(b.exited());
    b.step();
    // Three steps earlier plus this one make 4; a's 31 steps are not counted here.
    EXPECT_EQ(b.runtime().frame(), 4);
}

}  // namespace
}  // namespace engine
