/*
 * Drives the cursor tool, the hover glow and the clip timeline through a simulated host and stage.
 * A test builds a small scene, hands it to one helper, then moves the pointer or steps the host
 * and checks positions, filters or frames. Pointer moves are delivered by a tick, so results are
 * read after a step. The cursor is a singleton shared by the tests, which is why the fixture
 * clears it after each one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <variant>

#include "Scene.h"
#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"
#include "game/utils/ClipTimeline.h"
#include "game/utils/Cursor.h"
#include "game/utils/EffectAction.h"

using game::Cursor;

namespace {

std::shared_ptr<engine::Container> square(double x, double y, double size) {
    auto c = std::make_shared<engine::Container>();
    c->graphics().beginFill(0x66AA88);
    c->graphics().drawRect(0, 0, size, size);
    c->graphics().endFill();
    c->setPosition(x, y);
    return c;
}

// A clip as the library builds one: the art is a child drawing.
std::shared_ptr<engine::Container> tool(double size) {
    auto c = std::make_shared<engine::Container>();
    c->addChild(scene::boxes({{0, 0, size, size}}));
    return c;
}

class Pointer : public ::testing::Test {
protected:
    // Runs while host still exists, so the tool is released before its stage goes and the next
    // test starts with no cursor.
    void TearDown() override { Cursor::getInstance().setCursor(nullptr); }
    engine::TestHost host;
};

// --- Cursor

TEST_F(Pointer, ToolFollowsThePointerInItsParentsCoordinates) {
    // The page maps a local point p to 2p + (100, 50), so stage (300, 250) is ((300 - 100) / 2,
    // (250 - 50) / 2) = (100, 100) for its child.
    auto page = std::make_shared<engine::Container>();
    page->setPosition(100, 50);
    page->setScale(2);
    host.stage().addChild(page);
    auto pen = tool(10);
    page->addChild(pen);
    Cursor::getInstance().setCursor(pen);
    EXPECT_EQ(Cursor::getInstance().cursor(), pen);
    scene::pointAt(host, 300, 250);
    EXPECT_DOUBLE_EQ(pen->x(), 100);
    EXPECT_DOUBLE_EQ(pen->y(), 100);
}

TEST_F(Pointer, PressesPassThroughTheToolUnlessItTakesClicks) {
    for (bool isClick : {false, true}) {
        SCOPED_TRACE(isClick ? "isClick" : "not isClick");
        // Clears the previous round's button and tool, which would otherwise still lie under the
        // tap point.
        host.stage().removeChildren();
        auto button = square(150, 150, 100);
        auto pen = tool(40);
        host.stage().addChild(button);
        host.stage().addChild(pen);
        Cursor::getInstance().setCursor(pen, isClick);
        // Brings the tool over the button before the tap: the button spans 150 to 250 on both
        // axes, so both lie under (200, 200) and the flag alone decides the target.
        scene::pointAt(host, 200, 200);
        engine::EventDispatcher* pressed = nullptr;
        host.stage().addEventListener(engine::PointerEvent::MOUSE_DOWN, [&](engine::Event& e) { pressed = e.target(); });
        host.tap(200, 200);
        EXPECT_EQ(pressed, isClick ? static_cast<engine::EventDispatcher*>(pen.get()) : button.get());
    }
}

TEST_F(Pointer, SettingNoCursorParksTheToolAndNothingFollows) {
    auto pen = tool(10), eraser = tool(10);
    host.stage().addChild(pen);
    host.stage().addChild(eraser);
    Cursor::getInstance().setCursor(pen);
    Cursor::getInstance().setCursor(eraser);
    EXPECT_EQ(pen->x(), Cursor::PARKED_X) << "the tool it replaces is parked";

    Cursor::getInstance().setCursor(nullptr);
    EXPECT_EQ(Cursor::getInstance().cursor(), nullptr);
    // A real move after clearing: a tool still being followed would leave its parked x and take y
    // = 300.
    scene::pointAt(host, 400, 300);
    EXPECT_EQ(pen->x(), Cursor::PARKED_X);
    EXPECT_EQ(eraser->x(), Cursor::PARKED_X);
    EXPECT_EQ(eraser->y(), 0) << "no longer follows";
}

// --- EffectAction

class Glow : public Pointer, public ::testing::WithParamInterface<bool> {};

// True for exactly one filter with these settings; a second filter stacked on top fails too, and
// get_if gives null for another filter type.
bool glows(const engine::DisplayObject& o) {
    if (o.filters().size() != 1) return false;
    auto* g = std::get_if<engine::GlowFilter>(&o.filters()[0]);
    return g && g->color == 0xFFFF00 && g->alpha == 1 && g->blurX == 10 && g->blurY == 10 && g->strength == 2 &&
           g->quality == 2;
}

TEST_P(Glow, GlowsWhileThePointerIsOverAndClearsWhenItLeaves) {
    bool isTarget = GetParam();
    // On the stage the button spans 100 to 300 and inner, placed in its coordinates, 150 to 200.
    // So (170, 170) hits both, (120, 120) the button alone and (600, 600) neither.
    auto button = square(100, 100, 200);
    auto inner = square(50, 50, 50);
    button->addChild(inner);
    host.stage().addChild(button);
    game::EffectAction::addEventEffect(*button, isTarget);

    scene::pointAt(host, 170, 170);  // over the inner child
    EXPECT_EQ(glows(*button), !isTarget);
    EXPECT_EQ(glows(*inner), isTarget) << "with isTarget the innermost child glows";
    scene::pointAt(host, 600, 600);
    EXPECT_TRUE(button->filters().empty());
    EXPECT_TRUE(inner->filters().empty());

    scene::pointAt(host, 120, 120);
    // With no child under the pointer the button is itself the innermost object, so it glows for
    // both parameter values.
    ASSERT_TRUE(glows(*button));
    game::EffectAction::removeEventEffect(*button);
    EXPECT_TRUE(button->filters().empty());
    // Leaves first, so that coming back is a fresh entry that a remaining listener would answer.
    scene::pointAt(host, 600, 600);
    scene::pointAt(host, 120, 120);
    EXPECT_TRUE(button->filters().empty()) << "no reaction after removeEventEffect";
}

INSTANTIATE_TEST_SUITE_P(IsTarget, Glow, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Innermost" : "Clip"; });

// --- ClipTimeline

struct PlayCase {
    const char* name;
    int start, finish;
    // The frame number expected at the stop, kept apart from finish because LAST_FRAME has to
    // resolve to 5 here.
    int stopsOn;
    int ticks;  // until the callback
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

// Ticks count the frame advances from start: 2 to 5 takes 3, 1 to 3 takes 2, and 4, 5, 1, 2 takes
// 3 by wrapping past the end.
const PlayCase kPlays[] = {
    {"ToTheLastFrame", 2, game::ClipTimeline::LAST_FRAME, 5, 3},
    {"ToAFrame", 1, 3, 3, 2},
    {"RoundTheLoop", 4, 2, 2, 3},
};

class Plays : public Pointer, public ::testing::WithParamInterface<PlayCase> {};

std::shared_ptr<engine::Clip> fiveFrames() {
    auto t = std::make_shared<engine::Timeline>();
    t->totalFrames = 5;
    return std::make_shared<engine::Clip>(t);
}

TEST_P(Plays, CallsBackOnceOnTheFinishFrameAndStopsThere) {
    const PlayCase& c = GetParam();
    auto clip = fiveFrames();
    host.stage().addChild(clip);
    host.step();  // past the tick a new clip holds its first frame
    int calls = 0, frameAtCall = 0;
    long long tickAtCall = 0;
    game::ClipTimeline timeline;
    long long started = host.runtime().frame();
    timeline.init(clip, [&] {
        ++calls;
        frameAtCall = clip->currentFrame();
        tickAtCall = host.runtime().frame() - started;
    }, c.start, c.finish);
    // Far more ticks than the longest case needs, so a clip that ran on would come round to the
    // finish again and raise calls above 1.
    host.step(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frameAtCall, c.stopsOn);
    EXPECT_EQ(tickAtCall, c.ticks);
    EXPECT_EQ(clip->currentFrame(), c.stopsOn);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(timeline.watching());
}

INSTANTIATE_TEST_SUITE_P(Frames, Plays, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pointer, TimelineGoneBeforeTheFinishNeverCallsBack) {
    auto clip = fiveFrames();
    host.stage().addChild(clip);
    int calls = 0;
    {
        game::ClipTimeline timeline;
        timeline.init(clip, [&] { ++calls; }, 1);
        host.step(2);
    }
    // The timeline is destroyed by now while clip and calls live on; ten ticks are two full rounds
    // of five frames, time enough for a leftover callback to show.
    host.step(10);
    EXPECT_EQ(calls, 0);
}

}  // namespace
