/*
 * Sets game-wide state under an outer platform, reads it again inside a block that holds a nested
 * context, and once more after the block. The braces carry the order: the inner context must be
 * destroyed before the last group of checks.
 */
#include <gtest/gtest.h>

#include "engine/events/Event.h"
#include "game/TestPlatform.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/data/Hand.h"
#include "game/orvalo/OrValo.h"
#include "game/utils/Cursor.h"
#include "game/utils/SoundPlayControl.h"

namespace {

using game::GameContext;

// Whatever one run changes in the game's process-wide objects, a second context starts fresh, and
// the first one's objects are current again once the second has gone.
TEST(GameContext, ANestedContextSharesNothingAndTheOuterComesBack) {
    TestPlatform platform;
    // The values set here differ from the fresh ones, which are 1 for zjLength, 1 for the mute and
    // an empty key; otherwise a leak between contexts would go unnoticed.
    game::Hand::getInstance().handObj["zjLength"] = 5;
    game::SoundPlayControl::gamesJYMute(0);
    game::orvalo::OrValo::init(*std::make_shared<engine::Container>(), "outer-key");
    int heard = 0;
    game::orvalo::OrValo::DISPACHER.addEventListener("moreAppsClicked", [&](engine::Event&) { ++heard; });
    // The cursor is compared by address, which tells two instances apart even when their contents
    // are equal.
    game::Cursor* outerCursor = &game::Cursor::getInstance();
    {
        GameContext inner;
        EXPECT_FALSE(game::Platform::installed());
        EXPECT_EQ(game::Hand::getInstance().handObj["zjLength"], 1);
        EXPECT_EQ(game::SoundPlayControl::gameMute(), 1);
        EXPECT_EQ(game::orvalo::OrValo::gameKey(), "");
        engine::Event clicked("moreAppsClicked");
        game::orvalo::OrValo::DISPACHER.dispatchEvent(clicked);
        EXPECT_EQ(heard, 0) << "the inner dispatcher has no listener of the outer run";
        EXPECT_NE(&game::Cursor::getInstance(), outerCursor);
    }
    EXPECT_TRUE(game::Platform::installed());
    EXPECT_EQ(game::Hand::getInstance().handObj["zjLength"], 5);
    EXPECT_EQ(game::SoundPlayControl::gameMute(), 0);
    EXPECT_EQ(game::orvalo::OrValo::gameKey(), "outer-key");
    EXPECT_EQ(&game::Cursor::getInstance(), outerCursor);
}

}  // namespace
