#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/orvalo/MoreGamesScroll.h"

using game::orvalo::MoreGamesScroll;

namespace {

// Drags the list by `pixels` (positive: up), `perFrame` pixels a frame, then lets go and waits
// for the fling to die out.
void drag(MoreGamesScroll& s, int count, double pixels, double perFrame = 20) {
    double y = 500;
    s.press(y);
    for (double moved = 0; moved < std::abs(pixels); moved += perFrame) {
        y -= pixels > 0 ? perFrame : -perFrame;
        s.update(count, y);
    }
    s.release();
    for (int i = 0; i < 200; ++i) s.update(count, y);
}

TEST(MoreGamesScroll, AShortListNeverMoves) {
    MoreGamesScroll s;
    for (double pixels : {300.0, -300.0, 40.0}) {
        drag(s, 5, pixels);
        EXPECT_EQ(s.offset(), 384) << pixels;
    }
    EXPECT_FALSE(s.upVisible(5));
    EXPECT_FALSE(s.downVisible(5));
}

TEST(MoreGamesScroll, TenGamesScrollUpByAtMost437Pixels) {
    MoreGamesScroll s;
    drag(s, 10, 2000);
    EXPECT_EQ(s.offset(), -53);
    drag(s, 10, -2000);
    EXPECT_EQ(s.offset(), 384);
}

TEST(MoreGamesScroll, ALongListRecyclesRowsTwoAtATimeAndShowsItsArrowsInBetween) {
    MoreGamesScroll s;
    std::vector<int> redrawn;
    s.setRedraw([&](int slot) { redrawn.push_back(slot); });
    EXPECT_FALSE(s.upVisible(30));
    EXPECT_TRUE(s.downVisible(30));
    drag(s, 30, 700);
    EXPECT_EQ(redrawn.size() % 2, 0u);
    EXPECT_GE(s.topIndex(), 2);
    EXPECT_TRUE(s.upVisible(30));
    EXPECT_TRUE(s.downVisible(30));
    // The rows stay a column of 11 consecutive games, 128 apart.
    for (size_t i = 0; i < s.rows().size(); ++i) {
        EXPECT_EQ(s.rows()[i].index, s.topIndex() + int(i));
        EXPECT_EQ(s.rows()[i].y, s.rows()[0].y + 128 * double(i));
    }
    std::set<int> slots(s.slots().begin(), s.slots().end());
    EXPECT_EQ(slots.size(), 11u);

    drag(s, 30, 10000);  // to the end
    EXPECT_FALSE(s.downVisible(30));
    EXPECT_TRUE(std::any_of(s.rows().begin(), s.rows().end(), [](const auto& r) { return r.index == 29; }));
    EXPECT_GE(s.offset(), -128 * (30 - 11 + 2) + 75);
    drag(s, 30, -10000);  // back to the start
    EXPECT_FALSE(s.upVisible(30));
    EXPECT_EQ(s.offset(), 384);
    EXPECT_EQ(s.topIndex(), 0);
}

TEST(MoreGamesScroll, ADragOfMoreThanThreePixelsInAFrameIsScrolling) {
    MoreGamesScroll s;
    s.press(500);
    s.update(30, 498);
    EXPECT_FALSE(s.scrolling());
    s.update(30, 494);
    EXPECT_TRUE(s.scrolling());
    s.release();
    EXPECT_FALSE(s.scrolling());
}

TEST(MoreGamesScroll, AReleaseFlingsAndTheSpeedDiesOut) {
    MoreGamesScroll s;
    s.press(500);
    s.update(30, 440);  // 60 pixels in one frame
    s.update(30, 430);
    s.release();
    s.update(30, 430);
    EXPECT_NEAR(s.speed(), 15, 1e-9);  // the fastest frame's speed, halved on each frame since
    double before = s.offset();
    for (int i = 0; i < 100; ++i) s.update(30, 430);
    EXPECT_LT(s.offset(), before);
    EXPECT_LT(std::abs(s.speed()), 1);
}

TEST(MoreGamesScroll, AHeldArrowMovesTheListAtItsSpeed) {
    MoreGamesScroll s;
    s.arrow(+1);  // the down arrow brings later games up
    s.update(30, 0);
    double first = s.offset();
    s.update(30, 0);
    EXPECT_EQ(first - s.offset(), 32);  // 36 a frame, eased by the 0.9 of a free list, in whole pixels
    s.release();
    for (int i = 0; i < 100; ++i) s.update(30, 0);
    EXPECT_LT(std::abs(s.speed()), 1);
}

}  // namespace
