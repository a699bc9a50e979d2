/*
 * Checks how the nail art page answers a child's taps and a child's idleness: the props wiggle
 * with a sound, and a nudge points at the next thing to do. The tests run on the page that
 * NailArtStage opens and advance time by stepping the host, 30 ticks to the second. Sounds are
 * checked by remembering the length of the log before an action and counting the matching lines
 * after it.
 */
#include <gtest/gtest.h>

#include "NailArtStage.h"
#include "engine/display/Stage.h"
#include "game/ui/widgets/IdleNudge.h"
#include "game/ui/widgets/WigglingProp.h"
#include "game/utils/Cursor.h"

using game::IdleNudge;
using game::WigglingProp;

namespace {

constexpr int kIdleTicks = 240;  // 8 s at 30 fps

// The object itself counts as within. A null start gives false, so a point that hits nothing fails
// the check instead of crashing.
bool within(const engine::DisplayObject* o, const engine::DisplayObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

class NailArtFeedback : public NailArtStage {
protected:
    std::shared_ptr<WigglingProp> prop(const char* name) const {
        return root->getChild<engine::Container>("nailProps")->getChild<WigglingProp>(name);
    }
    std::shared_ptr<IdleNudge> nudge() const { return root->getChild<IdleNudge>("nailNudge"); }
    int plays(const std::string& id, size_t from) const {
        int n = 0;
        for (const auto& line : soundLog(from)) n += line == "play " + id + " on games";
        return n;
    }
};

TEST_F(NailArtFeedback, TheBottlesAndTheFileWiggleAndSoundWhenTapped) {
    struct Case { const char* name; const char* sound; };
    for (Case c : {Case{"bottle1", "GoodSound"}, Case{"bottle2", "GoodSound"}, Case{"bottle3", "GoodSound"},
                   Case{"nailFile", "mocaSound"}}) {
        SCOPED_TRACE(c.name);
        auto p = prop(c.name);
        ASSERT_NE(p, nullptr);
        engine::Point at = centre(*p);
        ASSERT_TRUE(within(host.stage().targetAt(at), *p)) << "the prop is covered where it is drawn";
        // The three bottles share one sound, so the count must start behind the lines of the props
        // tapped before.
        size_t from = soundLog().size();
        tapAt(at);
        EXPECT_TRUE(p->wiggling());
        host.step(3);
        EXPECT_NE(p->rotation(), 0) << "no wiggle";
        // A second tap during the wiggle starts no second one.
        tapAt(at);
        EXPECT_EQ(plays(c.sound, from), 1);
        // The wiggle's length in ticks, with two more so that rounding cannot leave it unfinished.
        host.step(int(WigglingProp::WIGGLE_SECONDS * 30) + 2);
        EXPECT_FALSE(p->wiggling());
        EXPECT_EQ(p->rotation(), 0) << "it comes to rest upright";
    }
}

TEST_F(NailArtFeedback, TappingAPropKeepsThePenInHand) {
    // A design must be in hand first, or the comparison of the cursors would show nothing.
    takeDesign(5);
    auto pen = game::Cursor::getInstance().cursor();
    ASSERT_NE(pen, nullptr);
    size_t from = soundLog().size();
    tapAt(centre(*prop("bottle2")));
    EXPECT_EQ(game::Cursor::getInstance().cursor(), pen);
    EXPECT_EQ(plays("ClickSound", from), 0) << "the tap was taken as a choice on the page";
}

TEST_F(NailArtFeedback, AnIdleChildIsShownTheFirstChoiceThenTheNailToPaint) {
    auto hint = nudge();
    ASSERT_NE(hint, nullptr);
    // 235 ticks stay just below the limit of 240; the 10 that follow carry it past, to 245.
    host.step(kIdleTicks - 5);
    EXPECT_FALSE(hint->showing());
    host.step(10);
    ASSERT_TRUE(hint->showing());
    // Nothing in hand: the panel's first choice, and the pointer goes through to it.
    engine::Point at = hint->localToGlobal({0, 0});
    auto first = host.stage().targetAt(at);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "g_1_1");
    EXPECT_FALSE(within(first, *hint));

    // With the pen, the first bare nail; painting it moves the pointer on to the next one.
    takeDesign(7);
    EXPECT_FALSE(hint->showing());
    // Taking the design ended the first hint and started the wait anew, so a full idle time must
    // pass again.
    host.step(kIdleTicks + 5);
    ASSERT_TRUE(hint->showing());
    EXPECT_TRUE(nail(1)->getBounds(&host.stage()).contains(hint->x(), hint->y()));
    enterNail(1);
    EXPECT_FALSE(hint->showing());
    // Design 7 reads back as 8, one above its number. The nail must really be painted, or the hint
    // would rightly stay on it.
    ASSERT_EQ(paintOf(1), 8);
    host.step(kIdleTicks + 5);
    ASSERT_TRUE(hint->showing());
    EXPECT_TRUE(nail(2)->getBounds(&host.stage()).contains(hint->x(), hint->y()));
}
