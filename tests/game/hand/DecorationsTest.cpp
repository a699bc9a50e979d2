/*
 * Checks how Hand turns the record's "zs" entries into decoration clips, and how DragIcon takes
 * one off the hand again. SetUp builds the hand, gives DragIcon its container and a fake toolbar,
 * then binds Hand. Tests write entries into the record and call refreshZs, which rebuilds the
 * container from them. The press tests go on to drag a decoration and release it on a nail, on the
 * palm or off the hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "HandScene.h"
#include "engine/util/Log.h"
#include "game/utils/DragIcon.h"

using game::DragIcon;
using nlohmann::json;

namespace {

// The edit tool bar as DragIcon sees it.
class FakeToolbar : public engine::Container, public game::DragToolbar {
public:
    // Only keeps the icon and shows itself, so the drag code can run without the real tool bar.
    void init(std::shared_ptr<engine::DisplayObject> icon) override {
        attached = std::move(icon);
        setVisible(true);
    }
    void hide() override { setVisible(false); }
    engine::DisplayObject& view() override { return *this; }

    std::shared_ptr<engine::DisplayObject> attached;
};

// The hand at (100, 100): nail zN at (100 + 45 N, 120) on the stage.
class Decorations : public HandScene {
protected:
    // The base SetUp must come first, since it creates handMc, from which the icon container is
    // taken.
    void SetUp() override {
        HandScene::SetUp();
        host.stage().addChild(bar);
        DragIcon::getInstance().init(handMc->getChild<engine::Container>("iconContainer"), bar);
        hand().init(handMc);
    }

    // Leaves the pointer down, so the drag stays open until releaseAt ends it.
    void press(double x, double y) {
        host.down(x, y);
        host.step();
    }
    void releaseAt(double x, double y) {
        // The move gets a step of its own before the release, so the dragged copy is at the new
        // place when the drop is tested.
        host.move(x, y);
        host.step();
        host.up(x, y);
        host.step();
    }

    std::shared_ptr<FakeToolbar> bar = std::make_shared<FakeToolbar>();
};

TEST_F(Decorations, EntriesBecomeDecorationsByClassNameInTheContainer) {
    icons().addChild(std::make_shared<engine::Clip>());  // left from an earlier drawing
    // An entry is class name, x, y, scale and rotation. The first becomes an icon_5 at (100, 50),
    // doubled in both directions and turned by 30.
    record()["zs"] = json::array({
        json::array({"icon_5", 100, 50, 2, 30}),
        json::array(),
        json::array({"icon_9", -10.5, 20, 0.5, -45}),
        json::array({"icon_5", 0, 0, 1, 0}),
    });
    hand().refreshZs();

    ASSERT_EQ(icons().numChildren(), 3) << "the old one removed, the empty entry skipped";
    struct Expected {
        const char* className;
        double x, y, scale, rotation;
    };
    const Expected expected[] = {{"icon_5", 100, 50, 2, 30}, {"icon_9", -10.5, 20, 0.5, -45}, {"icon_5", 0, 0, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto d = icons().getChildAt(i);
        const Expected& e = expected[i];
        EXPECT_EQ(DragIcon::classNameOf(*d), e.className);
        EXPECT_EQ(d->x(), e.x);
        EXPECT_EQ(d->y(), e.y);
        EXPECT_EQ(d->scaleX(), e.scale);
        EXPECT_EQ(d->scaleY(), e.scale);
        EXPECT_EQ(d->rotation(), e.rotation);
        EXPECT_TRUE(d->buttonMode());
        ASSERT_NE(d->asContainer(), nullptr);
        EXPECT_EQ(d->asContainer()->numChildren(), 1) << "made from its symbol";
    }
    // Entries one and three share the class icon_5, so this would fail if instances were reused by
    // name.
    EXPECT_NE(icons().getChildAt(0), icons().getChildAt(2)) << "each entry its own instance";

    record()["zs"] = json::array();
    hand().refreshZs();
    EXPECT_EQ(icons().numChildren(), 0);
}

TEST_F(Decorations, AMalformedEntryIsLoggedAndSkipped) {
    engine::LogCapture log;
    record()["zs"] = json::array({
        json::array({"icon_5", 1, 2}),          // too short
        json::array({7, 1, 2, 1, 0}),           // no class name
        json::array({"icon_9", "x", 2, 1, 0}),  // not a number
        json::array({"icon_9", 40, 60, 1, 0}),
    });
    hand().refreshZs();
    ASSERT_EQ(icons().numChildren(), 1);
    EXPECT_EQ(DragIcon::classNameOf(*icons().getChildAt(0)), "icon_9");
    EXPECT_EQ(icons().getChildAt(0)->x(), 40);
    int logged = 0;
    // rfind with position 0 matches only at the start of a line, and each match adds 1. Three of
    // the four entries are bad, hence 3.
    for (const auto& line : log.lines()) logged += line.rfind("[Hand] refreshZs", 0) == 0;
    EXPECT_EQ(logged, 3);
}

struct PressCase {
    const char* name;
    double releaseX, releaseY;
    bool placedAgain;
};

// Makes the test framework show the case's name where it would otherwise print the struct's bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressedDecoration : public Decorations, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressedDecoration, IsTakenOffAndDraggedWithTheNailsAsDropTarget) {
    const PressCase& c = GetParam();
    // A 40 x 40 gem at (400, 350) on the stage, away from the nails.
    record()["zs"] = json::array({json::array({"icon_5", 300, 250, 1, 0})});
    hand().refreshZs();
    auto decoration = icons().getChildAt(0);

    // The entry's (300, 250) is in the hand's units. With the hand at (100, 100) that is (400,
    // 350) on the stage.
    press(400, 350);
    EXPECT_EQ(decoration->parent(), nullptr) << "removed from the container";
    EXPECT_EQ(icons().numChildren(), 0);
    auto copy = DragIcon::getInstance().dragged();
    // What is dragged is a copy on the stage, while the pressed decoration has already left its
    // container.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(DragIcon::classNameOf(*copy), "icon_5");
    EXPECT_EQ(copy->parent(), &host.stage());

    releaseAt(c.releaseX, c.releaseY);
    EXPECT_EQ(DragIcon::getInstance().dragged(), nullptr);
    ASSERT_EQ(icons().numChildren(), c.placedAgain ? 1 : 0);
    if (c.placedAgain) {
        EXPECT_EQ(DragIcon::classNameOf(*icons().getChildAt(0)), "icon_5");
    }
}

// Nail z5 lies at x = 100 + 45 * 5 = 325. The palm case releases where the press began, which
// shows that being over the hand is not enough to be placed again.
const PressCase kPresses[] = {
    {"DroppedOnANail", 325, 120, true},         // nail z5
    {"DroppedOnThePalmOnly", 400, 350, false},  // the hand, but no nail
    {"DroppedOffTheHand", 1100, 700, false},
};

INSTANTIATE_TEST_SUITE_P(Release, PressedDecoration, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
