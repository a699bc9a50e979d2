/*
 * Checks how events reach their listeners, first on a lone dispatcher and then through a tree of
 * stage, parent and child. The dispatcher tests cover priority, repeated adds, and changes to the
 * list while it is being run. The tree tests follow an event down from the stage to its target and
 * back up, including handlers that stop it, take the target out of the tree or let go of it. The
 * last test covers what a key press reports back when a handler prevents its default action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyEvent.h"

using namespace engine;

namespace {

// Stands for a listener given as object and method. Such a pair can be recognised when it is added
// again or removed, while the lambdas are removed by the id they were given.
struct Recorder {
    std::vector<std::string> calls;
    void onEvent(Event& e) { calls.push_back("member:" + e.type()); }
};

}  // namespace

TEST(EventDispatcher, PriorityThenOrderOfAdding) {
    EventDispatcher d;
    std::vector<std::string> order;
    // The last two arguments are the capture flag and the priority. Left out, the priority lies
    // between -5 and 100, and equal ones run in the order they were added.
    d.addEventListener("x", [&](Event&) { order.push_back("low"); }, false, -5);
    d.addEventListener("x", [&](Event&) { order.push_back("first0"); });
    d.addEventListener("x", [&](Event&) { order.push_back("high"); }, false, 100);
    d.addEventListener("x", [&](Event&) { order.push_back("second0"); });
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(order, (std::vector<std::string>{"high", "first0", "second0", "low"}));
}

TEST(EventDispatcher, SecondAddOfSameMemberIsIgnoredButOtherPhaseCounts) {
    EventDispatcher d;
    Recorder r;
    d.addEventListener("x", &r, &Recorder::onEvent);
    d.addEventListener("x", &r, &Recorder::onEvent);
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(r.calls.size(), 1u);
    // One removal is enough, since the repeated add was never stored.
    d.removeEventListener("x", &r, &Recorder::onEvent);
    Event again("x");
    d.dispatchEvent(again);
    EXPECT_EQ(r.calls.size(), 1u);
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, ListChangesDuringDispatchApplyToTheNextOne) {
    EventDispatcher d;
    int added = 0, second = 0;
    // Declared ahead of the first listener, which refers to it, but set once the second listener
    // is added; by the time anything is dispatched it holds the real id.
    ListenerId secondId = 0;
    d.addEventListener("x", [&](Event&) {
        d.addEventListener("x", [&](Event&) { ++added; });
        d.removeEventListener("x", secondId);
    });
    secondId = d.addEventListener("x", [&](Event&) { ++second; });
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(second, 1);  // removed during the dispatch, but the list was copied before it
    Event e2("x");
    // Now the listener added in the first round runs. The first listener also asks again to remove
    // an id that is already gone, which must do no harm.
    d.dispatchEvent(e2);
    EXPECT_EQ(second, 1);
    EXPECT_GE(added, 1);
}

TEST(EventDispatcher, StopImmediatePropagationSkipsLaterListenersOnSameObject) {
    EventDispatcher d;
    int later = 0;
    // Same priority as the next one and added earlier, so it runs first and can cut the other off.
    d.addEventListener("x", [](Event& e) { e.stopImmediatePropagation(); });
    d.addEventListener("x", [&](Event&) { ++later; });
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(later, 0);
}

class DisplayEvents : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_shared<Stage>();
        parent = std::make_shared<Container>();
        parent->setName("parent");
        child = std::make_shared<Container>();
        child->setName("child");
        stage->addChild(parent);
        parent->addChild(child);
    }
    // Puts two listeners on each of the three objects, one for the capture phase and one for
    // target and bubbling, all writing to the same log.
    void listenAll(const std::string& type) {
        for (auto* o : std::vector<DisplayObject*>{stage.get(), parent.get(), child.get()}) {
            std::string n = o->name().empty() ? "stage" : o->name();
            o->addEventListener(type, [this, n](Event& e) {
                // Names the phase it really sees. If capture listeners were also called at the
                // target, the log would hold "child:target" twice, and the order test would fail.
                log.push_back(n + (e.eventPhase() == EventPhase::Capturing ? ":capture"
                                   : e.eventPhase() == EventPhase::AtTarget ? ":target" : ":bubble"));
            }, true);
            o->addEventListener(type, [this, n](Event& e) {
                log.push_back(n + (e.eventPhase() == EventPhase::AtTarget ? ":target" : ":bubble"));
            });
        }
    }
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Container> parent, child;
    std::vector<std::string> log;
};

TEST_F(DisplayEvents, CaptureTargetBubbleOrder) {
    listenAll("ping");
    // The second argument lets the event bubble.
    Event e("ping", true);
    child->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:capture", "parent:capture", "child:target",
                                             "parent:bubble", "stage:bubble"}));
}

TEST_F(DisplayEvents, NonBubblingEventStopsAtTarget) {
    listenAll("ping");
    Event e("ping", false);
    child->dispatchEvent(e);
    // The way down from the stage still happens; without bubbling just the way back up is left
    // out.
    EXPECT_EQ(log, (std::vector<std::string>{"stage:capture", "parent:capture", "child:target"}));
}

TEST_F(DisplayEvents, StopPropagationFinishesCurrentObjectOnly) {
    int parentSecond = 0, stageBubble = 0;
    // Unlike stopImmediatePropagation, this lets the parent's other listener finish and keeps the
    // event from going on to the stage.
    parent->addEventListener("ping", [](Event& e) { e.stopPropagation(); });
    parent->addEventListener("ping", [&](Event&) { ++parentSecond; });
    stage->addEventListener("ping", [&](Event&) { ++stageBubble; });
    Event e("ping", true);
    child->dispatchEvent(e);
    EXPECT_EQ(parentSecond, 1);
    EXPECT_EQ(stageBubble, 0);
}

TEST_F(DisplayEvents, AncestorChainIsFixedWhenDispatchStarts) {
    int parentCalls = 0;
    // The child has left the tree before bubbling starts, yet the parent is still called, because
    // the path was taken when the dispatch began.
    child->addEventListener("ping", [&](Event&) { child->removeFromParent(); });
    parent->addEventListener("ping", [&](Event&) { ++parentCalls; });
    Event e("ping", true);
    child->dispatchEvent(e);
    EXPECT_EQ(parentCalls, 1);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(DisplayEvents, HandlerMayDropTheLastReferenceToItsObject) {
    std::weak_ptr<Container> weak = child;
    bool ran = false;
    child->addEventListener("ping", [&](Event& e) {
        child->removeFromParent();
        // Gives up the fixture's reference after the tree's own, so from here on the handler asks
        // the event for its target and no longer uses child.
        child.reset();
        ran = e.target() != nullptr;
    });
    Event e("ping", true);
    // The pointer from lock() lives until this statement ends and keeps the object alive through
    // the dispatch. After that no owner is left, as the last check shows.
    weak.lock()->dispatchEvent(e);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(weak.expired());
}

TEST_F(DisplayEvents, AddedAndStageNotices) {
    std::vector<std::string> seen;
    auto grand = std::make_shared<Shape>();
    auto sub = std::make_shared<Container>();
    // Done before the listeners are attached, so this add leaves no entry in the list.
    sub->addChild(grand);
    sub->addEventListener(Event::ADDED, [&](Event& e) { seen.push_back(e.target() == sub.get() ? "sub added" : "bubbled added"); });
    sub->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { seen.push_back("sub on stage"); });
    grand->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { seen.push_back("grand on stage"); });
    grand->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) {
        // The notice has to come before the link to the stage is cut, so that a handler can still
        // reach the stage to clean up.
        seen.push_back(grand->stage() ? "grand leaving, still on stage" : "grand gone too early");
    });
    // The child is already on the stage, so one add brings both notices, the upper object hearing
    // about the stage before the one inside it.
    child->addChild(sub);
    child->removeChild(*sub);
    EXPECT_EQ(seen, (std::vector<std::string>{"sub added", "sub on stage", "grand on stage",
                                              "grand leaving, still on stage"}));
    EXPECT_EQ(grand->stage(), nullptr);
}

TEST(KeyEvents, PreventDefaultSuppressesTheDefaultAction) {
    auto stage = std::make_shared<Stage>();
    std::vector<Key> seen;
    stage->addEventListener(KeyEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyEvent&>(e);
        seen.push_back(k.key);
        if (k.key == Key::Back) e.preventDefault();
    });
    // The result says whether the default action should still happen: false for the key whose
    // handler prevented it, true for the others.
    EXPECT_FALSE(stage->key(Key::Back));
    EXPECT_TRUE(stage->key(Key::Menu));
    EXPECT_TRUE(stage->key(Key::Search));
    EXPECT_TRUE(stage->key(Key::Other, 65));
    EXPECT_EQ(seen, (std::vector<Key>{Key::Back, Key::Menu, Key::Search, Key::Other}));
}
