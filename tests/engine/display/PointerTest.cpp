/*
 * Checks which object the pointer finds and which events follow from that. The fixture lays two
 * overlapping discs on the stage and logs pointer events where they start, leaving out the copies
 * that bubble up. Some tests ask the stage directly for the target at a point; others send moves,
 * presses and releases through the test host and step it before reading the log. Later additions
 * to the stage lie above the two discs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/events/PointerEvent.h"
#include "TestHost.h"

using namespace engine;

namespace {

// The disc is drawn around the container's origin, so x, y is its centre. Tests expect the
// container as the target although the paint belongs to the shape inside it.
std::shared_ptr<Container> button(const std::string& name, double x, double y, double r) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(0xFF00FF);
    disc->graphics().drawCircle(0, 0, r);
    disc->graphics().endFill();
    c->addChild(disc);
    c->setPosition(x, y);
    return c;
}

class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        // The discs span x 50 to 150 and 90 to 190 on the line y = 100, so they share 90 to 150,
        // where the front one wins.
        back = button("back", 100, 100, 50);
        front = button("front", 140, 100, 50);
        host.stage().addChild(back);
        host.stage().addChild(front);
        for (auto* o : std::vector<DisplayObject*>{back.get(), front.get(), &host.stage()}) {
            for (auto type : {PointerEvent::MOUSE_DOWN, PointerEvent::MOUSE_UP, PointerEvent::CLICK,
                              PointerEvent::MOUSE_OVER, PointerEvent::MOUSE_OUT}) {
                // The stage has no name of its own, so the log gets one for it here.
                std::string name = o->name().empty() ? "stage" : o->name();
                o->addEventListener(type, [this, name, type](Event& e) {
                    // A press on a button also bubbles to the stage; without this test it would be
                    // logged there a second time.
                    if (e.currentTarget() == e.target()) log.push_back(name + " " + type);
                });
            }
        }
    }
    TestHost host;
    std::shared_ptr<Container> back, front;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Pointer, TopmostPaintedObjectIsTheTarget) {
    // 120 is 20 from both centres, so both discs are hit. In contrast, 95, 60 is about 60 from the
    // front centre and 40 from the back one, with a radius of 50.
    EXPECT_EQ(host.stage().targetAt({120, 100}), front.get());
    EXPECT_EQ(host.stage().targetAt({60, 100}), back.get());
    // Inside front's bounding box corner but outside its disc: the pointer reaches back's disc.
    EXPECT_EQ(host.stage().targetAt({95, 60}), back.get());
    // Where nothing is painted, the stage itself is the target and not null.
    EXPECT_EQ(host.stage().targetAt({600, 600}), &host.stage());
}

TEST_F(Pointer, MouseEnabledAndMouseChildren) {
    front->setMouseEnabled(false);
    front->setMouseChildren(false);
    EXPECT_EQ(host.stage().targetAt({120, 100}), back.get());  // passes through to what lies beneath

    auto holder = std::make_shared<Container>();
    holder->setName("holder");
    auto inner = button("inner", 0, 0, 20);
    holder->addChild(inner);
    holder->setPosition(400, 400);
    host.stage().addChild(holder);
    EXPECT_EQ(host.stage().targetAt({400, 400}), inner.get());
    // With its children closed to the pointer, the holder becomes the target in their place; once
    // hidden, it takes nothing and the stage is left.
    holder->setMouseChildren(false);
    EXPECT_EQ(host.stage().targetAt({400, 400}), holder.get());
    holder->setVisible(false);
    EXPECT_EQ(host.stage().targetAt({400, 400}), &host.stage());
}

TEST_F(Pointer, AContainerThatTakesNoInputLetsThePointerThroughItsOwnDrawing) {
    auto tool = std::make_shared<Container>();
    tool->graphics().beginFill(0x00FF00);
    // The paint is the container's own and covers both test points' neighbourhood above the discs:
    // x 100 to 300, y 60 to 140.
    tool->graphics().drawRect(100, 60, 200, 80);
    tool->setMouseEnabled(false);
    tool->setMouseChildren(false);
    host.stage().addChild(tool);
    EXPECT_EQ(host.stage().targetAt({160, 100}), front.get());
    tool->setMouseEnabled(true);
    EXPECT_EQ(host.stage().targetAt({160, 100}), tool.get());
}

TEST_F(Pointer, MaskLimitsTheHitArea) {
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(140, 0, 100, 200);  // only front's right half shows
    host.stage().addChild(mask);
    front->setMask(mask);
    // This point lies in both discs but left of the mask's edge at 140, so the front disc does not
    // count there. At 160 it does, even though the mask was added above it.
    EXPECT_EQ(host.stage().targetAt({120, 100}), back.get());
    EXPECT_EQ(host.stage().targetAt({160, 100}), front.get());
}

TEST_F(Pointer, ClickNeedsDownAndUpOnTheSameObject) {
    host.tap(160, 100);
    EXPECT_NE(std::find(log.begin(), log.end(), "front click"), log.end());
    log.clear();
    host.down(160, 100);
    host.step();
    // Released over the other button: the release goes to the object now under the pointer, and
    // neither of the two gets a click.
    host.up(60, 100);
    host.step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "back click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "front click"), 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "back mouseUp"), log.end());
}

TEST_F(Pointer, OverAndOutFollowTheTarget) {
    host.move(160, 100);
    host.step();
    // Going straight from one button to the other must report out on the old one before over on
    // the new one.
    host.move(60, 100);
    host.step();
    std::vector<std::string> overOut;
    for (auto& l : log)
        if (l.find("Over") != std::string::npos || l.find("Out") != std::string::npos) overOut.push_back(l);
    EXPECT_EQ(overOut, (std::vector<std::string>{"front mouseOver", "front mouseOut",
                                                 "back mouseOver"}));
}

TEST_F(Pointer, EventsBubbleToTheStageWithLocalCoordinates) {
    double localX = -1;
    front->addEventListener(PointerEvent::MOUSE_DOWN, [&](Event& e) {
        localX = static_cast<PointerEvent&>(e).localX();
    });
    bool stageSaw = false;
    // A target other than the stage shows that the event bubbled up and did not start there.
    host.stage().addEventListener(PointerEvent::MOUSE_DOWN, [&](Event& e) { stageSaw = e.target() != &host.stage(); });
    host.down(150, 100);
    host.step();
    // The event gives the position in the listener's space: 150 - 140 = 10.
    EXPECT_DOUBLE_EQ(localX, 10);
    EXPECT_TRUE(stageSaw);
    EXPECT_DOUBLE_EQ(front->mouseX(), 10);
}

TEST_F(Pointer, ButtonModeShowsTheHandOverTheButtonAndItsChildren) {
    front->setButtonMode(true);
    host.move(160, 100);
    host.step();
    EXPECT_TRUE(host.stage().handCursor());
    host.move(60, 100);
    host.step();
    EXPECT_FALSE(host.stage().handCursor());
}

TEST_F(Pointer, HitTestPointWithAndWithoutShapeFlag) {
    // Without the shape flag the bounding box decides: x 90 to 190, y 50 to 150 contains the
    // point. With the flag the painted disc decides, and the point is outside it.
    EXPECT_TRUE(front->hitTestPoint(95, 60, false));
    EXPECT_FALSE(front->hitTestPoint(95, 60, true));
    EXPECT_TRUE(front->hitTestPoint(140, 100, true));
    EXPECT_TRUE(front->hitTestObject(*back));
}
