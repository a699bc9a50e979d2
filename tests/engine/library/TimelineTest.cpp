/*
 * Plays clips read from the fixture files and checks which children stand on which frame and with
 * what values. The fixture puts "Scene" on a test host's stage, where each step() is one tick that
 * moves the scene and its nested clips along. Clips that are not on the stage are moved with
 * gotoAndStop instead. Since frames pass one at a time and loop at the end, the order of steps
 * within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "TestHost.h"
#include "engine/library/Library.h"
#include "engine/render/SvgArt.h"
#include "LibraryPaths.h"

using namespace engine;

namespace {

class LibraryTimeline : public ::testing::Test {
protected:
    void SetUp() override {
        scene = library.create<Clip>("Scene");
        ASSERT_NE(scene, nullptr);
        host.stage().addChild(scene);
    }
    // A clip shows frame N after N ticks on the stage (its first frame is held for one tick).
    void stepTo(int frame) {
        // The scene loops over five frames, so a frame behind the current one is reached by going
        // round. The limit of 20 ticks ends the loop if the clip stands still, and the assertion
        // then reports it.
        for (int i = 0; i < 20 && scene->currentFrame() != frame; ++i) host.step();
        ASSERT_EQ(scene->currentFrame(), frame);
    }

    // Members are destroyed in reverse order, so the scene and the host go before the library that
    // made their children.
    Library library{libraryData("symbols"), fixtureArt()};
    TestHost host;
    ClipPtr scene;
};

}  // namespace

TEST_F(LibraryTimeline, FramesAndLabelsComeFromTheFile) {
    EXPECT_EQ(scene->symbolName(), "Scene");
    EXPECT_EQ(scene->totalFrames(), 5);
    ASSERT_EQ(scene->labels().size(), 2u);
    EXPECT_EQ(scene->labels()[0].name, "intro");
    EXPECT_EQ(scene->labels()[1].name, "middle");
    EXPECT_EQ(scene->labels()[1].frame, 3);
    scene->gotoAndStop("middle");
    EXPECT_EQ(scene->currentFrame(), 3);
}

TEST_F(LibraryTimeline, ChildLivesOnItsSpanKeepsItsStateAndComesBackNew) {
    EXPECT_EQ(scene->getChildByName("spark"), nullptr);
    // The spark lives on frames 2 to 4. The ticks below visit 2, then 3, then 5, where it is gone,
    // and go round to 2 again for a new one.
    host.step(2);
    ASSERT_EQ(scene->currentFrame(), 2);
    auto first = scene->getChildByName("spark");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->symbolName(), "Star");
    // Serves as a mark: the same object still has it on the next frame, while a newly made one
    // starts with Normal.
    first->setBlendMode(BlendMode::Layer);
    host.step();
    EXPECT_EQ(scene->getChildByName("spark"), first);
    EXPECT_EQ(first->blendMode(), BlendMode::Layer);
    host.step(2);
    ASSERT_EQ(scene->currentFrame(), 5);
    EXPECT_EQ(scene->getChildByName("spark"), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    stepTo(1);
    host.step();
    auto again = scene->getChildByName("spark");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->blendMode(), BlendMode::Normal);
}

TEST_F(LibraryTimeline, TweenedKeyGivesTheMidpointAndUntweenedFieldsHold) {
    stepTo(2);
    auto spark = scene->getChildByName("spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_DOUBLE_EQ(spark->x(), 0);
    EXPECT_DOUBLE_EQ(spark->y(), 40);
    stepTo(3);
    // Frame 3 is halfway between x 0 on frame 2 and x 30 on frame 4, hence 15.
    EXPECT_DOUBLE_EQ(spark->x(), 15);
    EXPECT_DOUBLE_EQ(spark->y(), 40);  // the later key did not name y: it keeps the earlier one
    stepTo(4);
    EXPECT_DOUBLE_EQ(spark->x(), 30);
}

TEST_F(LibraryTimeline, LaterKeysStartFromTheOneBefore) {
    auto walker = library.create<Clip>("Walker");
    ASSERT_NE(walker, nullptr);
    // The walker is on no stage, so no tick moves it and each frame is reached by a jump.
    walker->gotoAndStop(3);
    auto feet = walker->getChildByName("feet");
    ASSERT_NE(feet, nullptr);
    EXPECT_DOUBLE_EQ(feet->x(), 30);
    EXPECT_DOUBLE_EQ(feet->y(), 20);
    EXPECT_DOUBLE_EQ(feet->rotation(), 45);
    // The same `feet` is read after each jump: moving within its span updates the child and
    // doesn't replace it.
    walker->gotoAndStop(7);
    EXPECT_DOUBLE_EQ(feet->x(), 50);  // the last key keeps x from frame 5
    EXPECT_DOUBLE_EQ(feet->rotation(), 90);
    EXPECT_DOUBLE_EQ(feet->alpha(), 0.5);
    EXPECT_TRUE(feet->visible());  // visibility switches at its key, it is not tweened
    walker->gotoAndStop(9);
    EXPECT_FALSE(feet->visible());
}

TEST_F(LibraryTimeline, NestedClipHasItsOwnTimelineAndPlacement) {
    auto panel = scene->getChild<Clip>("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->symbolName(), "Panel");
    EXPECT_EQ(panel->totalFrames(), 3);  // derived: the label "open" and the icon's span end there
    EXPECT_DOUBLE_EQ(panel->x(), 100);
    EXPECT_DOUBLE_EQ(panel->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(panel->scaleY(), 0.5);
    auto title = std::dynamic_pointer_cast<TextField>(scene->getChildByPath("panel.title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Hello there");
    auto icon = std::dynamic_pointer_cast<SvgArt>(scene->getChildByPath("panel.icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_DOUBLE_EQ(icon->alpha(), 0.5);
    // Both clips start on frame 1 and reach frame 3 together. On the fourth tick the three-frame
    // panel goes back to 1, while the five-frame scene goes on to 4.
    host.step(3);
    EXPECT_EQ(panel->currentFrame(), 3);
    host.step();
    EXPECT_EQ(panel->currentFrame(), 1);  // loops on its own three frames
    EXPECT_EQ(scene->currentFrame(), 4);
}

TEST_F(LibraryTimeline, ChildrenKeepTheirFileOrderAsDepth) {
    stepTo(5);
    std::vector<std::string> names;
    for (auto& c : scene->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"backdrop", "panel", "dot"}));
    // The panel was already there when this spark was made, yet the spark goes below it. Depth
    // follows the file, not the order of creation.
    stepTo(2);
    names.clear();
    for (auto& c : scene->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"backdrop", "spark", "panel"}));
}

TEST_F(LibraryTimeline, StoppedClipStandsOnFrameOneUntilMoved) {
    auto slot = library.create<Clip>("StillSlot");
    ASSERT_NE(slot, nullptr);
    host.stage().addChild(slot);
    host.step(4);
    EXPECT_EQ(slot->currentFrame(), 1);
    EXPECT_FALSE(slot->isPlaying());
    // The jump lands on frame 2 without the hold a first frame gets, so the next tick shows frame
    // 3.
    slot->gotoAndPlay(2);
    host.step();
    EXPECT_EQ(slot->currentFrame(), 3);
}
