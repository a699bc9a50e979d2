/*
 * Takes a sticker from a palette to a scaled hand and off again, with a fake tool bar that notes
 * what it is given. A drag begins with startDrag() or a press on a placed decoration, puts a copy
 * on the stage and ends on release, where the drop zone decides whether a decoration is added.
 * DragIcon is a single shared object, so the fixture hands it new containers for each test. Most
 * of the numbers checked come from passing between stage units and those of the hand, which is 1.5
 * times as large.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Scene.h"
#include "engine/display/Clip.h"
#include "engine/library/ClassRegistry.h"
#include "game/utils/DragIcon.h"

using engine::Point;
using game::DragIcon;

namespace {

constexpr const char* kSticker = "TestSticker";

// The edit tool bar as DragIcon sees it.
class FakeToolbar : public engine::Container, public game::DragToolbar {
public:
    // Shows itself as well as noting the icon, so the tests can tell from its visibility whether
    // it was attached or hidden last.
    void init(std::shared_ptr<engine::DisplayObject> icon) override {
        attached = std::move(icon);
        ++inits;
        setVisible(true);
    }
    void hide() override { setVisible(false); }
    engine::DisplayObject& view() override { return *this; }

    std::shared_ptr<engine::DisplayObject> attached;
    int inits = 0;
};

// The hand at scale 1.5 with its drop zone (300 x 300 stage units from (400, 300)) and the
// container of placed decorations; a 40 x 40 sticker centred on its origin in the palette.
class Drag : public ::testing::Test {
protected:
    void SetUp() override {
        // The palette clip below has a symbol name but no art, so the shape that the drop cases
        // measure comes from this factory.
        engine::ClassRegistry::add(kSticker, [] {
            auto c = std::make_shared<engine::Clip>();
            c->addChild(scene::boxes({{-20, -20, 40, 40}}, 0xEE88AA));
            return c;
        });
        host.stage().addChild(page);
        hand->setPosition(400, 300);
        hand->setScale(1.5);
        page->addChild(hand);
        hand->addChild(hitMc);
        hand->addChild(icons);
        page->addChild(bar);
        palette->setSymbolName(kSticker);
        palette->setPosition(100, 100);
        page->addChild(palette);
        // Replaces the containers of the test before, which the shared object would otherwise go
        // on using.
        DragIcon::getInstance().init(icons, bar);
    }
    // The registry outlives the fixture, so the name is taken out again.
    void TearDown() override { engine::ClassRegistry::remove(kSticker); }

    void pickFromPalette() {
        // startDrag() is given no point, so the pointer has to be over the palette beforehand.
        scene::pointAt(host, 100, 100);
        DragIcon::getInstance().startDrag(*palette, hitMc);
    }

    void releaseAt(Point p) {
        host.move(p.x, p.y);
        // The move gets a tick of its own, so that the copy is at the point when the release is
        // judged.
        host.step();
        host.up(p.x, p.y);
        host.step();
    }

    engine::TestHost host;
    std::shared_ptr<engine::Container> page = std::make_shared<engine::Container>();
    std::shared_ptr<engine::Container> hand = std::make_shared<engine::Container>();
    std::shared_ptr<engine::Shape> hitMc = scene::boxes({{0, 0, 200, 200}});
    std::shared_ptr<engine::Container> icons = std::make_shared<engine::Container>();
    std::shared_ptr<FakeToolbar> bar = std::make_shared<FakeToolbar>();
    std::shared_ptr<engine::Clip> palette = std::make_shared<engine::Clip>();
};

TEST_F(Drag, CopyFollowsThePointerOnTopOfTheStageAtTheHandsScale) {
    pickFromPalette();
    auto copy = DragIcon::getInstance().dragged();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &host.stage());
    EXPECT_EQ(host.stage().getChildIndex(*copy), host.stage().numChildren() - 1);
    EXPECT_EQ(DragIcon::classNameOf(*copy), kSticker);
    // The copy lies on the stage, outside the hand, and has to carry the hand's scale itself.
    EXPECT_DOUBLE_EQ(copy->scaleX(), 1.5);
    EXPECT_FALSE(bar->visible());
    scene::pointAt(host, 250, 330);
    EXPECT_DOUBLE_EQ(copy->x(), 250);
    EXPECT_DOUBLE_EQ(copy->y(), 330);
    // Ends the drag off the hand, so the shared object takes none into the next test.
    releaseAt({900, 600});
}

struct DropCase {
    const char* name;
    Point release;  // the copy (60 x 60 on the stage) is centred here
    bool placed;
};

// Found by the test library through the type's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// The zone ends at x 700 and the copy reaches 30 units to each side of its centre: released at 725
// its left edge is at 695, inside, and at 760 it is at 730, outside.
const DropCase kDrops[] = {
    {"Inside", {550, 450}, true},
    {"PartlyOverTheEdge", {725, 450}, true},  // 5 units of the copy over the zone
    {"Outside", {760, 450}, false},
};

class Drops : public Drag, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, ReleaseOverTheZonePlacesADecorationAndAnywhereElseDropsIt) {
    const DropCase& c = GetParam();
    pickFromPalette();
    // Fetched before the release, as dragged() gives null afterwards.
    auto copy = DragIcon::getInstance().dragged();
    releaseAt(c.release);

    EXPECT_EQ(copy->parent(), nullptr) << "the dragged copy is gone in every case";
    EXPECT_EQ(DragIcon::getInstance().dragged(), nullptr);
    ASSERT_EQ(icons->numChildren(), c.placed ? 1 : 0);
    if (!c.placed) {
        EXPECT_EQ(bar->inits, 0);
        EXPECT_FALSE(bar->visible());
        return;
    }
    auto icon = icons->getChildAt(0);
    EXPECT_EQ(DragIcon::classNameOf(*icon), kSticker);
    // Back from stage units to those of the hand: a release at (550, 450) lands at (150 / 1.5, 150
    // / 1.5) = (100, 100).
    EXPECT_DOUBLE_EQ(icon->x(), (c.release.x - 400) / 1.5);
    EXPECT_DOUBLE_EQ(icon->y(), (c.release.y - 300) / 1.5);
    EXPECT_DOUBLE_EQ(icon->scaleX(), 1) << "looks as large on the hand as the copy did";
    EXPECT_FALSE(icon->asContainer()->mouseChildren());
    EXPECT_TRUE(icon->buttonMode());
    ASSERT_EQ(icon->name().rfind("icon_", 0), 0u);
    // Skips the five characters of "icon_"; the rest must read as a number.
    double number = std::stod(icon->name().substr(5));
    EXPECT_GE(number, 0);
    EXPECT_LT(number, 100000);

    EXPECT_EQ(bar->attached, icon);
    EXPECT_TRUE(bar->visible());
    // The bar lies on the page and not in the hand, so it takes the hand's scale and the release
    // point in stage units.
    EXPECT_DOUBLE_EQ(bar->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(bar->x(), c.release.x);
    EXPECT_DOUBLE_EQ(bar->y(), c.release.y);
}

// Names each case after its own label instead of its index.
INSTANTIATE_TEST_SUITE_P(Release, Drops, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drag, PlacedDecorationPressedIsDraggedAgainKeepingItsLook) {
    for (bool backOnTheHand : {true, false}) {
        SCOPED_TRACE(backOnTheHand ? "dropped on the hand" : "dropped off the hand");
        // Clears what the pass before left, so the counts start from none.
        icons->removeChildren();
        pickFromPalette();
        releaseAt({550, 450});
        ASSERT_EQ(icons->numChildren(), 1);
        auto placed = icons->getChildAt(0);
        placed->setRotation(30);  // as the tool bar's handle leaves it
        placed->setScale(0.8);

        host.down(550, 450);
        host.step();
        EXPECT_EQ(icons->numChildren(), 0) << "taken off the hand while it is dragged";
        EXPECT_FALSE(bar->visible());
        auto copy = DragIcon::getInstance().dragged();
        ASSERT_NE(copy, nullptr);
        // 0.8 in the hand is 1.2 on the stage. Dropped again it is divided by 1.5, back to 0.8, so
        // repeated drags do not make it grow or shrink.
        EXPECT_DOUBLE_EQ(copy->scaleX(), 0.8 * 1.5);
        EXPECT_DOUBLE_EQ(copy->rotation(), 30);

        // The first point lies inside the zone, the second far beyond its corner at (700, 600).
        releaseAt(backOnTheHand ? Point{500, 400} : Point{1000, 700});
        ASSERT_EQ(icons->numChildren(), backOnTheHand ? 1 : 0);
        if (backOnTheHand) {
            EXPECT_DOUBLE_EQ(icons->getChildAt(0)->scaleX(), 0.8);
            EXPECT_DOUBLE_EQ(icons->getChildAt(0)->rotation(), 30);
        }
    }
}

}  // namespace
