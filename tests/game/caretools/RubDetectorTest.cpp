/*
 * Checks the rule that decides whether a pointer move counts as a rub: the contact area must
 * overlap the clip, and the pointer's x inside that area must differ from a stored reference by
 * more than the lower bound and less than the upper one. A call that does not count stores the
 * current x as the new reference, while one that counts leaves it alone. The fixture keeps the
 * tool still and moves the pointer, so the distances can be read straight from the stage
 * coordinates.
 */
#include <gtest/gtest.h>

#include "engine/display/Shape.h"
#include "TestHost.h"
#include "game/ui/care/RubDetector.h"

using game::RubDetector;

namespace {

// The offset goes into the drawing and the shape itself stays at 0, 0; that is how the contact
// area can be centred on its tool's origin.
std::shared_ptr<engine::Shape> square(double x, double y, double size) {
    auto s = std::make_shared<engine::Shape>();
    s->graphics().beginFill(0x884466);
    s->graphics().drawRect(x, y, size, size);
    s->graphics().endFill();
    return s;
}

// A spot at 100..150 and a contact area at 110..174 inside a tool at (142, 142): the pointer's x in
// the contact area is its stage x − 142.
class Rub : public ::testing::Test {
protected:
    void SetUp() override {
        host.stage().addChild(spot);
        tool->setPosition(142, 142);
        tool->addChild(hitMc);
        host.stage().addChild(tool);
    }
    void pointAt(double x) {
        host.move(x, 142);
        host.step();
    }

    engine::TestHost host;
    std::shared_ptr<engine::Shape> spot = square(100, 100, 50);
    std::shared_ptr<engine::Container> tool = std::make_shared<engine::Container>();
    std::shared_ptr<engine::Shape> hitMc = square(-32, -32, 64);
};

// `d` is the signed distance in x from the reference; its size alone matters, so -8 counts just as
// 8 does.
struct BoundCase {
    double low, high, d;
    bool counts;
};

TEST_F(Rub, OnlyARunStrictlyBetweenTheBoundsCounts) {
    const BoundCase cases[] = {
        // callus spots: 3 and 15
        {3, 15, 0, false}, {3, 15, 2.5, false}, {3, 15, 3, false}, {3, 15, 3.25, true}, {3, 15, 8, true},
        {3, 15, 14.75, true}, {3, 15, 15, false}, {3, 15, 20, false}, {3, 15, -8, true}, {3, 15, -15, false},
        // nails: 1 and 15
        {1, 15, 1, false}, {1, 15, 1.5, true}, {1, 15, 3, true}, {1, 15, -1, false}, {1, 15, 15, false},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE("bounds " + std::to_string(c.low) + ".." + std::to_string(c.high) + ", d " + std::to_string(c.d));
        // A new detector for each case begins without a reference; the first call then stores 0
        // and the second measures `d` from it.
        RubDetector rub(c.low, c.high);
        pointAt(142);
        EXPECT_FALSE(rub.rubbing(spot, *hitMc)) << "an unset reference x never qualifies";
        pointAt(142 + c.d);
        EXPECT_EQ(rub.rubbing(spot, *hitMc), c.counts);
    }
}

TEST_F(Rub, ARubKeepsTheReferenceAndAMissMovesIt) {
    RubDetector rub(3, 15);
    pointAt(142);
    rub.rubbing(spot, *hitMc);  // reference 0
    pointAt(150);
    EXPECT_TRUE(rub.rubbing(spot, *hitMc));  // 8 from 0
    pointAt(154);
    EXPECT_TRUE(rub.rubbing(spot, *hitMc)) << "still measured from 0, not from 8";
    pointAt(160);
    EXPECT_FALSE(rub.rubbing(spot, *hitMc));  // 18 from 0: the reference moves to 18
    pointAt(150);
    EXPECT_TRUE(rub.rubbing(spot, *hitMc)) << "10 from the new reference";
}

TEST_F(Rub, NoOverlapNeverCountsAndMovesTheReference) {
    RubDetector rub(3, 15);
    pointAt(142);
    rub.rubbing(spot, *hitMc);
    // The area now spans 368 to 432, well clear of the spot's right edge at 150. The pointer at
    // 408 is at 8 inside it, and that 8 is stored despite the miss.
    tool->setX(400);  // contact area off the spot
    pointAt(408);
    EXPECT_FALSE(rub.rubbing(spot, *hitMc));
    tool->setX(142);
    pointAt(142 + 8);
    EXPECT_FALSE(rub.rubbing(spot, *hitMc)) << "the reference is now 8: no run";
    pointAt(142);
    EXPECT_TRUE(rub.rubbing(spot, *hitMc));
}

TEST_F(Rub, EachClipKeepsItsOwnReference) {
    RubDetector rub(3, 15);
    // It covers 120 to 160 and so overlaps the contact area; its first call fails for want of a
    // reference and not for want of contact.
    auto other = square(120, 120, 40);
    host.stage().addChildAt(other, 0);
    pointAt(142);
    rub.rubbing(spot, *hitMc);  // spot: 0; other still unset
    pointAt(150);
    EXPECT_FALSE(rub.rubbing(other, *hitMc));
    EXPECT_TRUE(rub.rubbing(spot, *hitMc));
    // The pointer has not moved since the call that counted, so the next refusal can come only
    // from the reset.
    rub.reset();
    EXPECT_FALSE(rub.rubbing(spot, *hitMc)) << "reset forgets every reference";
}

}  // namespace
