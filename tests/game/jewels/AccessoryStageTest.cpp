#include <gtest/gtest.h>

#include <cairo.h>
#include <cmath>
#include <string>

#include "engine/events/PointerEvent.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Renderer.h"
#include "game/jewels/LateScreens.h"
#include "game/ui/screens/UIGamePage3.h"

using nlohmann::json;

namespace {

const json kNoRings = json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
const json kNoBracelets = json::array({0, 0});

std::string ringItem(int n) { return "gamePage3.bsMc.g_2_1.g_1_" + std::to_string(n); }
std::string braceletItem(int n) { return "gamePage3.bsMc.g_2_1.g_2_" + std::to_string(n); }

}  // namespace

class AccessoryStage : public LateScreens {
protected:
    void SetUp() override {
        LateScreens::SetUp();
        showScreen("game4");
        page = root->getChild<game::UIGamePage3>("gamePage3");
        ASSERT_NE(page, nullptr) << "the game4 screen is not a UIGamePage3";
    }
    std::shared_ptr<engine::Clip> grid() const { return clipAt("gamePage3.bsMc.g_2_1"); }
    double toolX(const std::string& tool) const { return at("gamePage3." + tool)->x(); }

    std::shared_ptr<game::UIGamePage3> page;
};

TEST_F(AccessoryStage, BindsTheHandAndDrawsTheRecordItComesWith) {
    showScreen("start");
    record()["jz"][6] = 4;
    record()["sh"][1] = 2;
    showScreen("game4");
    EXPECT_EQ(game::Hand::getInstance().handMc(), root->getChild<engine::Container>("handMc"));
    EXPECT_EQ(clipAt("handMc.jzMc.j7")->currentFrame(), 4);
    EXPECT_EQ(clipAt("handMc.jzMc.j7")->alpha(), 1);
    EXPECT_EQ(clipAt("handMc.shMc.s2")->currentFrame(), 2);
    EXPECT_EQ(clipAt("handMc.jzMc.j1")->alpha(), 0);
    EXPECT_EQ(clipAt("gamePage3.bsMc")->currentFrame(), 1);
}

TEST_F(AccessoryStage, ARingGoesToTheFirstSlotWhoseBoxHoldsTheFinger) {
    engine::Rectangle both = stageBounds("handMc.jzMc.j3").intersection(stageBounds("handMc.jzMc.j4"));
    ASSERT_FALSE(both.isEmpty()) << "the boxes of ring slots 3 and 4 do not overlap";
    drag(ringItem(2), both.center());
    json expected = kNoRings;
    expected[2] = 2;
    EXPECT_EQ(record()["jz"], expected);
    EXPECT_EQ(clipAt("handMc.jzMc.j3")->currentFrame(), 2);
    EXPECT_EQ(clipAt("handMc.jzMc.j3")->alpha(), 1);
    EXPECT_EQ(clipAt("handMc.jzMc.j4")->alpha(), 0);
    EXPECT_EQ(toolX("jzTool"), game::UIGamePage3::PARKED_X);
}

// A point on a finger of the care hands, in the hands' own units (those of the ring slots' holder
// jzMc): `t` of the way from where the finger leaves the palm (0) to its tip (1). The fingers as
// tools/art/care/geometry.py lays them out: base, angle clockwise from straight up, length.
struct FingerPoint {
    int slot;
    double baseX, baseY, angle, length, t;
};

class RingReach : public AccessoryStage, public ::testing::WithParamInterface<FingerPoint> {};

TEST_P(RingReach, ARingDroppedAnywhereOnTheLowerFingerLandsOnIt) {
    const FingerPoint& f = GetParam();
    SCOPED_TRACE("slot " + std::to_string(f.slot) + ", t " + std::to_string(f.t));
    const double a = f.angle * M_PI / 180;
    auto holder = at("handMc.jzMc");
    ASSERT_NE(holder, nullptr);
    engine::Point p = holder->localToGlobal(
        {f.baseX + std::sin(a) * f.length * f.t, f.baseY - std::cos(a) * f.length * f.t});
    // Away from the ring's own picture: only the slot's reach covers this part of the finger.
    auto slot = std::dynamic_pointer_cast<engine::Container>(at("handMc.jzMc.j" + std::to_string(f.slot)));
    ASSERT_NE(slot, nullptr);
    for (int i = 0; i < slot->numChildren(); ++i) {
        auto part = slot->getChildAt(i);
        if (part->name() == "reach") continue;
        EXPECT_FALSE(part->getBounds(&host.stage()).contains(p.x, p.y)) << "on the ring's picture";
    }
    drag(ringItem(2), p);
    json expected = kNoRings;
    expected[f.slot - 1] = 2;
    EXPECT_EQ(record()["jz"], expected);
}

INSTANTIATE_TEST_SUITE_P(
    BaseAndMiddleJoint, RingReach,
    ::testing::Values(FingerPoint{1, -332, -10, -15, 192, 0.06}, FingerPoint{1, -332, -10, -15, 192, 0.48},
                      FingerPoint{3, -225, -40, 1, 262, 0.06}, FingerPoint{3, -225, -40, 1, 262, 0.48},
                      FingerPoint{4, -168, -30, 8, 232, 0.06}, FingerPoint{9, 282, -35, 6, 236, 0.48},
                      FingerPoint{7, 168, -30, -8, 232, 0.06}, FingerPoint{7, 168, -30, -8, 232, 0.48},
                      FingerPoint{10, 332, -10, 15, 192, 0.48}));

TEST_F(AccessoryStage, TheJewelTakenLastIsMarkedInItsGrid) {
    auto markShown = [this](const std::string& item) { return at(item + ".mark")->visible(); };
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(markShown(ringItem(n))) << "ring " << n << " marked before any was taken";
    drag(ringItem(2), {380, 700});
    EXPECT_TRUE(markShown(ringItem(2)));
    EXPECT_FALSE(markShown(ringItem(1)));
    EXPECT_FALSE(markShown(ringItem(3)));
    drag(ringItem(3), {380, 700});
    EXPECT_FALSE(markShown(ringItem(2)));
    EXPECT_TRUE(markShown(ringItem(3)));
}

TEST_F(AccessoryStage, ADropOnAnOccupiedSlotReplacesItsRing) {
    engine::Point onNine = centre("handMc.jzMc.j9");
    drag(ringItem(1), onNine);
    tap("gamePage3.selectBtn");
    drag(ringItem(5), onNine);
    EXPECT_EQ(record()["jz"][8], 5);
    EXPECT_EQ(clipAt("handMc.jzMc.j9")->currentFrame(), 5);
}

TEST_F(AccessoryStage, ABraceletTakesTheWristItIsDroppedOn) {
    tap("gamePage3.bs_2");
    for (int wrist : {1, 2}) {
        SCOPED_TRACE("wrist s" + std::to_string(wrist));
        record()["sh"] = kNoBracelets;
        drag(braceletItem(wrist + 1), centre("handMc.shMc.s" + std::to_string(wrist)));
        json expected = kNoBracelets;
        expected[wrist - 1] = wrist + 1;
        EXPECT_EQ(record()["sh"], expected);
        EXPECT_EQ(clipAt("handMc.shMc.s" + std::to_string(wrist))->currentFrame(), wrist + 1);
    }
}

// The drop tests the wrists at twenty raster pixels a unit; their rasters at that scale cost the
// drop's tick 5-20 ms. They are made while the bracelet is dragged, and let go after the drop.
TEST_F(AccessoryStage, ABraceletDropTestsTheWristsOnRastersMadeDuringTheDrag) {
    tap("gamePage3.bs_2");
    auto& cache = host.stage().artCache();
    cache.finishWarming();
    size_t held = cache.heldPixels();
    auto from = centre(braceletItem(2)), to = centre("handMc.shMc.s1");
    host.down(from.x, from.y);
    host.step();
    host.move(to.x, to.y);
    host.step();
    cache.finishWarming();
    EXPECT_GT(cache.heldPixels(), held) << "the wrists' rasters are kept for the drop";
    // A frame on screen: the finger lifting is hit-tested on the rasters it drew.
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 768);
    cairo_t* cr = cairo_create(screen);
    engine::Renderer::render(cr, host.stage());
    cairo_destroy(cr);
    cairo_surface_destroy(screen);
    size_t made = cache.rasterisations();
    host.up(to.x, to.y);
    host.step();
    EXPECT_EQ(record()["sh"], json::array({2, 0}));
    EXPECT_EQ(cache.rasterisations(), made) << "the drop's test made no raster";
    EXPECT_EQ(cache.heldPixels(), held) << "and let them go";
}

TEST_F(AccessoryStage, ABraceletOverBothWristSlotsSetsBoth) {
    // The two wrists of the pair of hands lie far apart; bring the second slot over the first, as a
    // hand with two bracelet places on one wrist would have them.
    auto s1 = at("handMc.shMc.s1"), s2 = at("handMc.shMc.s2");
    s2->setPosition(s1->x() + 80, s1->y());
    engine::Point between = {(centre("handMc.shMc.s1").x + centre("handMc.shMc.s2").x) / 2, centre("handMc.shMc.s1").y};
    tap("gamePage3.bs_2");
    drag(braceletItem(3), between);
    EXPECT_EQ(record()["sh"], json::array({3, 3}));
    EXPECT_EQ(clipAt("handMc.shMc.s1")->alpha(), 1);
    EXPECT_EQ(clipAt("handMc.shMc.s2")->alpha(), 1);
}

TEST_F(AccessoryStage, ADropOutsideTheHandChangesNothingAndParksTheTool) {
    struct Case { std::string category, item, tool, hint; };
    for (const Case& c : {Case{"bs_1", ringItem(3), "jzTool", "tsMc1"}, Case{"bs_2", braceletItem(3), "shTool", "tsMc2"}}) {
        SCOPED_TRACE(c.tool);
        tap("gamePage3." + c.category);
        engine::Point from = centre(c.item);
        host.down(from.x, from.y);
        host.step();
        host.move(380, 700);  // the cushion below the hands
        host.step();
        EXPECT_TRUE(at("handMc." + c.hint)->visible());
        EXPECT_NEAR(toolX(c.tool), 380, 1);
        host.up(380, 700);
        host.step();
        EXPECT_EQ(record()["jz"], kNoRings);
        EXPECT_EQ(record()["sh"], kNoBracelets);
        EXPECT_EQ(toolX(c.tool), game::UIGamePage3::PARKED_X);
        EXPECT_FALSE(at("handMc." + c.hint)->visible());
        // Parked for good: later ticks do not bring it back to the pointer.
        host.step(3);
        EXPECT_EQ(toolX(c.tool), game::UIGamePage3::PARKED_X);
    }
}

TEST_F(AccessoryStage, PressingTheGridItselfStartsNoBraceletDrag) {
    tap("gamePage3.bs_2");
    // The grid clip bears the name of bracelet 1; were it ever the target, it must not count as one.
    auto c = grid()->getBounds(&host.stage()).center();
    engine::PointerEvent press(engine::PointerEvent::MOUSE_DOWN, c.x, c.y);
    grid()->dispatchEvent(press);
    host.step();
    EXPECT_EQ(page->dragged(), 0);
    EXPECT_EQ(toolX("shTool"), game::UIGamePage3::PARKED_X);
    EXPECT_FALSE(at("handMc.tsMc2")->visible());
}

TEST_F(AccessoryStage, TheNextPageButtonTurnsTheGridPagesRound) {
    struct Case { int presses; int page; const char* firstItem; };
    int pressed = 0;
    for (Case c : {Case{1, 2, "g_1_4"}, Case{2, 1, "g_1_1"}, Case{3, 2, "g_1_4"}}) {
        SCOPED_TRACE(c.presses);
        for (; pressed < c.presses; ++pressed) tap("gamePage3.selectBtn");
        EXPECT_EQ(grid()->currentFrame(), c.page);
        EXPECT_NE(grid()->getChildByName(c.firstItem), nullptr);
    }
}

TEST_F(AccessoryStage, ComingBackToACategoryShowsItsFirstPage) {
    tap("gamePage3.selectBtn");
    ASSERT_EQ(grid()->currentFrame(), 2);
    tap("gamePage3.bs_2");
    EXPECT_EQ(clipAt("gamePage3.bsMc")->currentFrame(), 2);
    EXPECT_NE(grid()->getChildByName("g_2_1"), nullptr);
    tap("gamePage3.selectBtn");
    tap("gamePage3.bs_1");
    EXPECT_EQ(clipAt("gamePage3.bsMc")->currentFrame(), 1);
    EXPECT_EQ(grid()->currentFrame(), 1);
    EXPECT_NE(grid()->getChildByName("g_1_1"), nullptr);
}

TEST_F(AccessoryStage, TheButtonsStandClearOfTheCountersRingStandsAndOnTheStage) {
    // The two ring stands of bg_game4 (tools/art/shellart/backgrounds.py): a cushion 190 wide at
    // x 400 and x 630 with two rings on it, from y 590 to 676.
    const engine::Rectangle stands[] = {{305, 590, 190, 86}, {535, 590, 190, 86}};
    for (const char* button : {"gamePage3.moreBtn", "gamePage3.nextBtn"}) {
        engine::Rectangle b = stageBounds(button);
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.right() <= 1280 && b.bottom() <= 768) << button;
        for (const auto& stand : stands) EXPECT_FALSE(b.intersects(stand)) << button << " over a ring stand";
    }
}

TEST_F(AccessoryStage, TheMoreGamesButtonOpensThePanelOnce) {
    tap("gamePage3.moreBtn");
    EXPECT_EQ(logged("btnLinkHandler called"), 1);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(AccessoryStage, TheNextButtonFadesToTheShowPageKeepingTheJewels) {
    drag(ringItem(1), centre("handMc.jzMc.j8"));
    tap("gamePage3.nextBtn");
    EXPECT_EQ(root->currentLabel(), "game4");  // the fade covers the stage first
    ASSERT_TRUE(stepUntilLabel("show", 25));
    EXPECT_EQ(record()["jz"][7], 1);
    EXPECT_EQ(clipAt("handMc.jzMc.j8")->alpha(), 1);
}

TEST_F(AccessoryStage, ElementsThatTakeThePointerWholeGlowWhileItIsOverThem) {
    for (std::string path : {std::string("gamePage3.selectBtn"), ringItem(2), std::string("gamePage3.bs_2")}) {
        SCOPED_TRACE(path);
        auto element = at(path);
        engine::Point c = centre(path);
        host.move(c.x, c.y);
        host.step();
        ASSERT_EQ(element->filters().size(), 1u);
        auto glow = std::get<engine::GlowFilter>(element->filters()[0]);
        EXPECT_EQ(glow.color, 0xFFFF00u);
        EXPECT_EQ(glow.blurX, 6);
        EXPECT_EQ(glow.strength, 10);
        host.move(20, 20);  // the bunting: nothing of the page
        host.step();
        EXPECT_TRUE(element->filters().empty());
    }
}
