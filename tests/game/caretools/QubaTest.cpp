/*
 * Drives the callus step with simulated brush strokes and checks what can be seen of it: spot
 * frames, hints, per-spot progress, the stage bar, sounds and the reported label. The fixture puts
 * the clip on the hand but does not start it, so each test decides when workInit runs and where
 * the label goes. The spots are cleared by rubbing at their centres until they reach their last
 * frame; the eighth one ends the step.
 */
#include "CareToolsScene.h"
#include "game/ui/care/UIGame1_Quba.h"
#include "game/utils/Cursor.h"

using game::UIGame1_Quba;

namespace {

class Quba : public CareToolsScene {
protected:
    void SetUp() override {
        CareToolsScene::SetUp();
        quba = place<UIGame1_Quba>("UIGame1_Quba", "quba");
        // One tick lets the newly placed clip settle before a test looks at it.
        host.step();
    }
    std::shared_ptr<engine::Clip> spot(int i) const { return quba->getChild<engine::Clip>("b" + std::to_string(i)); }
    std::shared_ptr<engine::Clip> progress(int i) const {
        return std::dynamic_pointer_cast<engine::Clip>(quba->getChildByPath("pBar.p" + std::to_string(i)));
    }
    std::shared_ptr<engine::DisplayObject> hint(int i) const { return quba->getChildByPath("tsMc.t" + std::to_string(i)); }
    // A spot starts on frame 1 and is clear on lastFrame, so it needs one rub fewer than it has
    // frames.
    int rubsPerSpot() const { return quba->lastFrame() - 1; }
    // Each rub takes two moves: out by 4 and back.
    void clear(int i) { rubAt(centreOf(*spot(i)), 2 * rubsPerSpot() + 1); }

    std::shared_ptr<UIGame1_Quba> quba;
};

TEST_F(Quba, ShowsRoughSpotsAndKeepsHintsAndProgressForTheStep) {
    EXPECT_TRUE(quba->visible());
    EXPECT_GT(quba->lastFrame(), 2);
    for (int i = 1; i <= UIGame1_Quba::SPOTS; ++i) {
        SCOPED_TRACE("spot " + std::to_string(i));
        ASSERT_NE(spot(i), nullptr);
        EXPECT_EQ(spot(i)->currentFrame(), 1);
        EXPECT_EQ(spot(i)->totalFrames(), quba->lastFrame());
        EXPECT_FALSE(progress(i)->visible());
        // This is the hint's own flag: it stays true although the holder `tsMc` is still hidden,
        // so showing the holder is enough to show all the hints.
        EXPECT_TRUE(hint(i)->visible());
    }
    EXPECT_FALSE(quba->getChildByName("pBar")->visible());
    EXPECT_FALSE(quba->getChildByName("tsMc")->visible());

    quba->workInit(*screen);
    EXPECT_TRUE(quba->getChildByName("pBar")->visible());
    EXPECT_TRUE(quba->getChildByName("tsMc")->visible());
    EXPECT_TRUE(bar->visible());
    EXPECT_EQ(game::Cursor::getInstance().cursor(), screen->getChildByName("tool4"));
}

TEST_F(Quba, ARubAdvancesTheSpotUnderTheBrushAndShowsItsProgress) {
    quba->workInit(*screen);
    // Taken once, because the spot changes its frame while it is rubbed and the moves below must
    // keep one fixed origin.
    engine::Point at = centreOf(*spot(3));
    pointAt(at);                // the brush arrives
    pointAt({at.x + 4, at.y});  // a steady run sets the reference
    EXPECT_EQ(spot(3)->currentFrame(), 1);
    pointAt(at);  // and back: a rub
    EXPECT_EQ(spot(3)->currentFrame(), 2);
    ASSERT_TRUE(progress(3)->visible());
    // Progress is a whole percentage used as a frame number, with the fraction cut off. If
    // lastFrame were 8, frame 2 would show 200 / 8 = 25.
    EXPECT_EQ(progress(3)->currentFrame(), 2 * 100 / quba->lastFrame());
    EXPECT_EQ(spot(1)->currentFrame(), 1) << "only the spot under the brush";
    pointAt({at.x + 4, at.y});
    EXPECT_EQ(spot(3)->currentFrame(), 2);
    EXPECT_FALSE(progress(3)->visible()) << "a move that did not advance the spot hides its progress";
    pointAt(at);
    EXPECT_EQ(spot(3)->currentFrame(), 3);
    EXPECT_EQ(progress(3)->currentFrame(), 3 * 100 / quba->lastFrame());
    pointAt({at.x + 40, at.y});  // a run of 40: too far
    EXPECT_EQ(spot(3)->currentFrame(), 3);
    EXPECT_FALSE(progress(3)->visible());
}

TEST_F(Quba, EachClearedSpotChimesAndMovesTheStageBar) {
    quba->workInit(*screen);
    clear(2);
    EXPECT_EQ(spot(2)->currentFrame(), quba->lastFrame());
    EXPECT_FALSE(hint(2)->visible());
    EXPECT_EQ(quba->clearedSpots(), 1);
    // One of eight is 12.5 %, and the bar drops the half.
    EXPECT_EQ(bar->pBar()->currentFrame(), 12);  // 1 of 8
    EXPECT_EQ(soundLog().back(), "play GoodSound");
    EXPECT_EQ(sounds().back()["count"], 1);
    // These strokes would advance a spot that was not yet clear, so the unchanged count shows that
    // a finished spot is left out.
    rubAt(centreOf(*spot(2)), 6);
    EXPECT_EQ(quba->clearedSpots(), 1) << "a cleared spot stays cleared and counts once";
    EXPECT_TRUE(reported.empty());
}

TEST_F(Quba, TheEighthSpotEndsTheStepAndReportsQuba) {
    quba->workInit(*screen);
    // The list must hold exactly one label after all eight, so a report after an earlier spot or a
    // second one at the end would fail here.
    for (int i = 1; i <= UIGame1_Quba::SPOTS; ++i) clear(i);
    EXPECT_EQ(reported, std::vector<std::string>{"quba"});
    EXPECT_EQ(soundLog().back(), "play WorkDoneSound");
    EXPECT_FALSE(quba->visible());
    EXPECT_FALSE(quba->getChildByName("pBar")->visible());
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(game::Cursor::getInstance().cursor(), nullptr);
    EXPECT_EQ(screen->getChildByName("tool4")->x(), game::Cursor::PARKED_X);

    size_t heard = lines.size();
    // The step hid its clip when it ended. Showing it again makes sure that silence comes from the
    // removed listeners and not from the clip being invisible.
    quba->setVisible(true);
    rubAt(centreOf(*spot(1)), 6);
    EXPECT_EQ(lines.size(), heard) << "no longer listening to the pointer";
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(Quba, TheLabelGoesToTheGivenTarget) {
    auto target = std::make_shared<engine::Container>();
    std::vector<std::string> heard;
    target->addEventListener("stepComplete", [&](engine::Event&) { heard.push_back("target"); });
    // The target is not on the screen's display list, so an event sent to it cannot bubble up to
    // the screen's listener.
    quba->workInit(*screen, target);
    for (int i = 1; i <= UIGame1_Quba::SPOTS; ++i) clear(i);
    EXPECT_EQ(heard, std::vector<std::string>{"target"});
    EXPECT_TRUE(reported.empty());
}

}  // namespace
