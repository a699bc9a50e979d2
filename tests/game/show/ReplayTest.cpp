/*
 * Dirties each layer of the hand in turn, replays from the show screen and looks at the same clips
 * again on a second visit to game3. Nails and sticker are set through the screens, bracelet and
 * ring straight in the record. The asserts on the way prove that the hand really was decorated, as
 * the checks at the end would also hold for a hand that was never touched.
 */
#include <gtest/gtest.h>

#include "game/data/GameData.h"
#include "game/jewels/LateScreens.h"

namespace {

class Replay : public LateScreens {
protected:
    int nailFrame(int i) { return clipAt("handMc.zjMc.z" + std::to_string(i))->currentFrame(); }
    int paintFrame(int i) { return clipAt("handMc.zjMc.z" + std::to_string(i) + ".t.t1")->currentFrame(); }
};

}  // namespace

// A whole design made through the screens, then replay: the next game's nail art starts from a
// bare hand, with no sticker, ring or bracelet left over.
TEST_F(Replay, TheNextGameStartsFromABareHand) {
    showScreen("game3");
    tap("gamePage2.bsMc.lengths.g_1_4");
    tap("gamePage2.selectBtn");
    host.step();
    tap("gamePage2.bsMc.designs.g_2_7");
    host.move(centre("handMc.zjMc.z3").x, centre("handMc.zjMc.z3").y);
    host.step();
    // Design 7 shows as frame 8, because frame 1 is the bare nail.
    ASSERT_EQ(paintFrame(3), 8);
    for (int i = 0; i < 3; ++i) tap("gamePage2.selectBtn");  // to the stickers
    drag("gamePage2.bsMc.decorations.g_3_2", centre("handMc.bgMc"));
    ASSERT_EQ(at("handMc.iconContainer")->asContainer()->numChildren(), 1);
    // The slots count from 0 and the clips from 1: slot 2 of jz is clip j3 and slot 0 of sh is s1,
    // the two checked below.
    record()["jz"][2] = 4;
    record()["sh"][0] = 2;

    showScreen("show");
    host.step(50);
    tap("showPage.replayBtn");
    ASSERT_TRUE(stepUntilLabel("start", 40));
    EXPECT_EQ(record(), game::GameData::recordObj);

    showScreen("game3");
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE("nail " + std::to_string(i));
        EXPECT_EQ(nailFrame(i), 1);
        EXPECT_EQ(paintFrame(i), 1);
    }
    EXPECT_EQ(at("handMc.iconContainer")->asContainer()->numChildren(), 0);
    EXPECT_EQ(at("handMc.jzMc.j3")->alpha(), 0);
    EXPECT_EQ(at("handMc.shMc.s1")->alpha(), 0);
    auto hand = at("handMc");
    EXPECT_EQ(hand->scaleX(), 1);
    EXPECT_EQ(hand->x(), 665);
    EXPECT_EQ(hand->y(), 395);
}
