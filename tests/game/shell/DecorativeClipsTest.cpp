#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "game/app/GameEntry.h"
#include "game/GameFixture.h"
#include "game/ui/widgets/元件22_171.h"
#include "game/ui/widgets/元件334_15.h"
#include "game/ui/widgets/元件343_397.h"
#include "game/ui/widgets/元件354_244.h"

namespace {

template <class T>
bool is(const std::shared_ptr<engine::DisplayObject>& o) {
    return std::dynamic_pointer_cast<T>(o) != nullptr;
}

// One decorative clip: where the curtain uses it, whether the object there is of its class, and
// what its first frame did.
struct DecorationCase {
    const char* className;
    const char* pathInCurtain;
    std::function<bool(const std::shared_ptr<engine::DisplayObject>&)> linked;
    std::function<void(engine::Clip&)> check;
};

}  // namespace

class DecorativeClips : public GameFixture {};

TEST_F(DecorativeClips, EachIsLinkedUsedOnTheCurtainAndSetsItselfUpOnItsFirstFrame) {
    auto curtain = library->create<engine::Clip>("UITransitionPage");
    ASSERT_NE(curtain, nullptr);
    host.stage().addChild(curtain);
    host.step();
    curtain->gotoAndStop(2);  // the badges' frame
    host.step();
    auto badge = curtain->getChild<engine::Clip>("ba2");
    ASSERT_NE(badge, nullptr);
    badge->gotoAndStop(11);  // where its shine shows
    // A fresh clip is on its first frame; the meter must not run on by itself.
    host.step(3);
    const DecorationCase cases[] = {
        {"元件334_15", "ba2.icon", is<game::元件334_15>,
         [](engine::Clip& c) { EXPECT_TRUE(c.buttonMode()); }},
        {"元件343_397", "guide", is<game::元件343_397>,
         [](engine::Clip& c) { EXPECT_FALSE(c.visible()); }},
        {"元件354_244", "ba2.mov", is<game::元件354_244>,
         [](engine::Clip& c) {
             EXPECT_FALSE(c.mouseEnabled());
             EXPECT_FALSE(c.mouseChildren());
         }},
        {"元件22_171", "guide.growth", is<game::元件22_171>,
         [](engine::Clip& c) {
             EXPECT_EQ(c.totalFrames(), game::元件22_171::FRAMES);
             EXPECT_EQ(c.currentFrame(), 1);
             EXPECT_FALSE(c.isPlaying());
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.className);
        auto placed = curtain->getChildByPath(row.pathInCurtain);
        ASSERT_NE(placed, nullptr) << row.pathInCurtain;
        ASSERT_TRUE(row.linked(placed));
        row.check(*std::static_pointer_cast<engine::Clip>(placed));
    }
}
