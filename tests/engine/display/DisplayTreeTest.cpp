/*
 * Checks the display tree from its structure up to its geometry: child lists and parent links,
 * points carried between coordinate spaces, bounds, and hits on drawn content. Trees are built by
 * hand from containers and shapes, and a stage is added where global coordinates or a root are
 * needed. Expected numbers follow from composing each object's scale, rotation and position
 * outward through its parents.
 */
#include <gtest/gtest.h>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// The offset x, y goes into the drawing, not into the shape's position, which stays at the origin.
// Rotation and scale therefore work around 0, 0 and not around the box's corner.
std::shared_ptr<Shape> box(double x, double y, double w, double h, const std::string& name = "") {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    s->setName(name);
    return s;
}

// The small tolerance takes up the rounding that matrix arithmetic leaves.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-6);
    EXPECT_NEAR(r.y, y, 1e-6);
    EXPECT_NEAR(r.width, w, 1e-6);
    EXPECT_NEAR(r.height, h, 1e-6);
}

}  // namespace

TEST(DisplayTree, ChildListOperations) {
    auto c = std::make_shared<Container>();
    auto a = box(0, 0, 1, 1, "a"), b = box(0, 0, 1, 1, "b"), d = box(0, 0, 1, 1, "d");
    c->addChild(a);
    c->addChild(b);
    // The list is now d, a, b. Moving d to index 2 makes it a, b, d, and adding a once more makes
    // it b, d, a, which is why b is the one removed at index 0.
    c->addChildAt(d, 0);
    EXPECT_EQ(c->numChildren(), 3);
    EXPECT_EQ(c->getChildIndex(*d), 0);
    EXPECT_EQ(c->getChildByName("b"), b);
    EXPECT_EQ(c->getChildByName("nope"), nullptr);
    c->setChildIndex(*d, 2);
    EXPECT_EQ(c->getChildAt(2), d);
    c->addChildAt(a, 99);  // re-adding moves it, clamped to the end
    EXPECT_EQ(c->getChildAt(2), a);
    EXPECT_EQ(c->numChildren(), 3);
    EXPECT_TRUE(c->contains(*a));
    // A container counts as containing itself.
    EXPECT_TRUE(c->contains(*c));
    EXPECT_EQ(c->removeChildAt(0), b);
    EXPECT_EQ(b->parent(), nullptr);
    // Removing an object that is no longer a child gives null, and so does a negative index below.
    EXPECT_EQ(c->removeChild(*b), nullptr);
    EXPECT_EQ(c->getChildAt(-1), nullptr);
}

TEST(DisplayTree, MovingToAnotherParentLeavesTheFirst) {
    auto p1 = std::make_shared<Container>(), p2 = std::make_shared<Container>();
    auto a = box(0, 0, 1, 1);
    p1->addChild(a);
    // An object has one parent at a time, so the second add must also take it out of the first
    // list.
    p2->addChild(a);
    EXPECT_EQ(p1->numChildren(), 0);
    EXPECT_EQ(a->parent(), p2.get());
}

TEST(DisplayTree, RefusesCycles) {
    auto p = std::make_shared<Container>(), c = std::make_shared<Container>();
    p->addChild(c);
    // p is already the parent of c, so accepting this would close a loop in the tree. The call is
    // refused and the existing link stays as it was.
    c->addChild(p);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(c->parent(), p.get());
}

TEST(DisplayTree, ParentDiesChildSurvivesWithoutParent) {
    auto a = box(0, 0, 1, 1);
    {
        auto p = std::make_shared<Container>();
        p->addChild(a);
    }
    // The dying container has to clear its children's link; parent() gives a plain pointer, which
    // would otherwise point at a destroyed object.
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayTree, ChildByPath) {
    auto root = std::make_shared<Container>();
    auto mid = std::make_shared<Container>();
    mid->setName("z1");
    auto leaf = box(0, 0, 1, 1, "t1");
    mid->addChild(leaf);
    root->addChild(mid);
    // Each dot goes one level down from the container asked, so "t1.z1" fails: the root has no
    // direct child t1.
    EXPECT_EQ(root->getChildByPath("z1.t1"), leaf);
    EXPECT_EQ(root->getChildByPath("z1.t2"), nullptr);
    EXPECT_EQ(root->getChildByPath("t1.z1"), nullptr);
}

// An authored child that is missing, or of another kind, is told once per container and path,
// naming the class that expected it; one that is there is handed back without a word.
TEST(DisplayTree, RequiredChildIsLoggedOnceWhenMissing) {
    auto root = std::make_shared<Container>();
    root->setName("page");
    auto mid = std::make_shared<Container>();
    mid->setName("z1");
    mid->addChild(box(0, 0, 1, 1, "t1"));
    root->addChild(mid);
    LogCapture log;
    EXPECT_NE(root->requireChild("z1.t1"), nullptr);
    EXPECT_NE(root->requireChild<Container>("z1"), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(root->requireChild("z1.t2"), nullptr);
    EXPECT_EQ(root->requireChild("z1.t2"), nullptr);
    EXPECT_EQ(root->requireChild<Container>("z1.t1"), nullptr) << "a shape is no container";
    // Three calls failed but two lines are expected, because the repeated path stays silent.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "[Container] no child page.z1.t2");
    EXPECT_EQ(log.lines()[1], "[Container] no child page.z1.t1");
}

TEST(Transforms, LocalAndGlobalPointsThroughRotationAndScale) {
    auto stage = std::make_shared<Stage>();
    auto outer = std::make_shared<Container>();
    outer->setPosition(100, 50);
    // A quarter turn carries x onto y: the 20 units along outer's x are added to its y, 50 + 20 =
    // 70, while x stays 100.
    outer->setRotation(90);
    auto inner = std::make_shared<Container>();
    inner->setPosition(10, 0);
    inner->setScale(2);
    stage->addChild(outer);
    outer->addChild(inner);
    Point g = inner->localToGlobal({5, 0});  // inner x 10 in outer -> 10 + 5*2 = 20 along outer's x, rotated to +y
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 70, 1e-9);
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(Transforms, RotationIsKeptWithinHalfTurn) {
    Shape s;
    // 270 - 360 = -90, and further down -190 + 360 = 170: the same direction, written within half
    // a turn.
    s.setRotation(270);
    EXPECT_DOUBLE_EQ(s.rotation(), -90);
    s.setRotation(-190);
    EXPECT_DOUBLE_EQ(s.rotation(), 170);
}

TEST(Transforms, SetMatrixTakesPositionScaleRotation) {
    Shape s;
    // Arguments are x, y, the two scales and the rotation in degrees; the setter has to split the
    // matrix back into these parts.
    s.setMatrix(Matrix::compose(3, 4, 2, 0.5, 30));
    EXPECT_NEAR(s.x(), 3, 1e-9);
    EXPECT_NEAR(s.scaleX(), 2, 1e-9);
    EXPECT_NEAR(s.scaleY(), 0.5, 1e-9);
    EXPECT_NEAR(s.rotation(), 30, 1e-9);
}

TEST(Bounds, WithAndWithoutOutlinesInAnySpace) {
    auto stage = std::make_shared<Stage>();
    auto holder = std::make_shared<Container>();
    holder->setPosition(100, 100);
    holder->setScale(2);
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(4, 0);
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(0, 0, 10, 20);
    s->graphics().endFill();
    s->setPosition(5, 5);
    stage->addChild(holder);
    holder->addChild(s);

    expectRect(s->getRect(s.get()), 0, 0, 10, 20);
    expectRect(s->getBounds(s.get()), -2, -2, 14, 24);
    expectRect(s->getRect(holder.get()), 5, 5, 10, 20);
    // Null asks for global coordinates: 100 + 5 * 2 = 110, with the size doubled to 20 by 40. The
    // stage sits at the origin, so the next line expects the same.
    expectRect(s->getRect(nullptr), 110, 110, 20, 40);
    expectRect(holder->getRect(stage.get()), 110, 110, 20, 40);
    // Measured in the holder's own space, so its position and scale play no part: 5 - 2 = 3.
    expectRect(holder->getBounds(holder.get()), 3, 3, 14, 24);
}

TEST(Bounds, RotatedChildInContainer) {
    auto c = std::make_shared<Container>();
    auto s = box(0, 0, 10, 10);
    // The corner 10, 0 turns to about 7.07, 7.07 and the corner 0, 10 to -7.07, 7.07, so the box
    // around them is 14.14 wide and starts at -7.07.
    s->setRotation(45);
    c->addChild(s);
    Rectangle r = c->getRect(c.get());
    EXPECT_NEAR(r.width, 10 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(r.x, -5 * std::sqrt(2.0), 1e-6);
}

TEST(Bounds, WidthAndHeightSetTheScale) {
    auto s = box(0, 0, 50, 20);
    // The setters work through the scale: 100 / 50 = 2 for the width and 10 / 20 = 0.5 for the
    // height.
    s->setWidth(100);
    s->setHeight(10);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(s->width(), 100);
    EXPECT_DOUBLE_EQ(s->height(), 10);
}

TEST(Bounds, EmptyContainerReportsItsOrigin) {
    auto stage = std::make_shared<Stage>();
    auto c = std::make_shared<Container>();
    c->setPosition(30, 40);
    stage->addChild(c);
    // With nothing inside, the result has no size but still sits at the container's position, not
    // at 0, 0.
    expectRect(c->getBounds(nullptr), 30, 40, 0, 0);
}

TEST(Graphics, CurvesCirclesAndClear) {
    Shape s;
    auto& g = s.graphics();
    g.beginFill(0xFF);
    g.drawCircle(50, 50, 10);
    g.endFill();
    expectRect(s.getRect(&s), 40, 40, 20, 20);
    EXPECT_TRUE(s.hitContent({50, 50}));
    // 41, 41 is 9 * sqrt(2), about 12.7, from the centre and the radius is 10.
    EXPECT_FALSE(s.hitContent({41, 41}));  // inside the box, outside the circle
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_FALSE(s.hitContent({50, 50}));
    g.lineStyle(2, 0);
    g.moveTo(0, 0);
    g.curveTo(50, 100, 100, 0);
    Rectangle r = s.getRect(&s);
    EXPECT_NEAR(r.height, 50, 1e-6);  // a quadratic reaches half its control point's height
    EXPECT_TRUE(s.hitContent({50, 50}));
    // Lies between the curve and its chord. No fill is active, so just the stroke itself can be
    // hit.
    EXPECT_FALSE(s.hitContent({50, 20}));
}

TEST(Graphics, SeparateFillsAddUpWhereOneFillCancelsByEvenOdd) {
    Shape twoFills, oneFill;
    for (int i = 0; i < 2; ++i) {
        twoFills.graphics().beginFill(0xFFFFFF);
        twoFills.graphics().drawCircle(10 + i * 10, 10, 10);
        twoFills.graphics().endFill();
    }
    oneFill.graphics().beginFill(0xFFFFFF);
    oneFill.graphics().drawCircle(10, 10, 10);
    oneFill.graphics().drawCircle(20, 10, 10);
    oneFill.graphics().endFill();
    // x = 15 is 5 away from both centres, so it lies in both circles. Within a single fill the two
    // cover each other out and leave a hole; x = 3 is in the first circle alone and stays filled.
    EXPECT_TRUE(twoFills.hitContent({15, 10}));
    EXPECT_FALSE(oneFill.hitContent({15, 10}));
    EXPECT_TRUE(oneFill.hitContent({3, 10}));
}

TEST(Graphics, RoundRectCornersAreRound) {
    Shape s;
    s.graphics().beginFill(0);
    s.graphics().drawRoundRect(0, 0, 100, 50, 40);
    // The corner point is cut away by the rounding, while 20, 1 lies just under the top edge.
    // There is no endFill here: a fill that is still open can be hit too.
    EXPECT_FALSE(s.hitContent({1, 1}));
    EXPECT_TRUE(s.hitContent({20, 1}));
    EXPECT_TRUE(s.hitContent({50, 25}));
}
