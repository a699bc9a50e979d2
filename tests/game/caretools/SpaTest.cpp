/*
 * Follows the spa animation from its resting first frame to its single report. Starting it hides
 * the hand and nails and jumps to FIRST_FRAME; from there the clip advances with the host's ticks
 * until the last frame, where it hides itself, shows `cagan1` and sends its label.
 */
#include "CareToolsScene.h"
#include "game/ui/care/UIGame1_Spa.h"

using game::UIGame1_Spa;

namespace {

class Spa : public CareToolsScene {
protected:
    void SetUp() override {
        CareToolsScene::SetUp();
        // The shared scene has no nails, so they are added here for the step to hide.
        nails = std::make_shared<engine::Container>();
        nails->setName("zhijia");
        hand->addChild(nails);
        spa = place<UIGame1_Spa>("UIGame1_Spa", "spa");
        host.step();
    }
    std::shared_ptr<engine::Container> nails;
    std::shared_ptr<UIGame1_Spa> spa;
};

TEST_F(Spa, WaitsOnItsFirstFrame) {
    host.step(10);
    EXPECT_EQ(spa->currentFrame(), 1);
    EXPECT_GT(spa->totalFrames(), UIGame1_Spa::FIRST_FRAME);
    EXPECT_TRUE(reported.empty());
}

TEST_F(Spa, PlaysInPlaceOfTheHandAndReportsOnlyOnItsLastFrame) {
    spa->workInit(*screen);
    EXPECT_FALSE(body->visible());
    EXPECT_FALSE(nails->visible());
    EXPECT_TRUE(spa->visible());
    EXPECT_EQ(spa->currentFrame(), UIGame1_Spa::FIRST_FRAME);

    int ticks = 0;
    // The limit turns a step that never reports into a failed expectation instead of an endless
    // loop.
    while (reported.empty() && ticks < 1000) {
        EXPECT_TRUE(spa->visible());
        EXPECT_FALSE(cagan1->visible());
        host.step();
        ++ticks;
    }
    EXPECT_EQ(ticks, spa->totalFrames() - UIGame1_Spa::FIRST_FRAME) << "one frame a tick, from frame 2 to the last";
    EXPECT_EQ(reported, std::vector<std::string>{"spa"});
    EXPECT_EQ(spa->currentFrame(), spa->totalFrames());
    EXPECT_FALSE(spa->visible());
    EXPECT_TRUE(cagan1->visible()) << "the wet hands come next";
    EXPECT_FALSE(nails->visible()) << "the stage shows the nails again itself";

    // Twice the full length is long enough to expose a clip that loops and reports again.
    host.step(spa->totalFrames() * 2);
    EXPECT_EQ(reported.size(), 1u) << "once";
    EXPECT_EQ(spa->currentFrame(), spa->totalFrames());
}

}  // namespace
