/*
 * Checks leaving the nail art page through the next button: the hand returns home at normal scale,
 * the curtain comes in once, and the game4 screen keeps the same hand with its decoration. The
 * test first moves everything away from its resting state, then steps the host until the screen
 * has changed.
 */
#include <gtest/gtest.h>

#include "NailArtStage.h"
#include "engine/display/Stage.h"
#include "game/events/TranstionEvent.h"

using game::UIGamePage2;

using Leaving = NailArtStage;

TEST_F(Leaving, NextLeadsBehindTheCurtainToGame4WithTheHandHomeAndItsDecorationsFixed) {
    auto decoration = placeDecoration(5, palm());
    ASSERT_NE(decoration, nullptr);
    // Zooming and dragging take the hand away from home, so the checks after the press cannot pass
    // by chance.
    zoomTo(100);
    drag(palm(true), palm(true) + engine::Point{80, 40});
    ASSERT_NE(hand->x(), UIGamePage2::HOME_X);

    auto curtain = root->getChild<engine::DisplayObject>("transMc");
    ASSERT_NE(curtain, nullptr);
    int fullIn = 0;
    curtain->addEventListener(game::TranstionEvent::FULL_IN, [&](engine::Event&) { ++fullIn; });
    tapChild("nextBtn");
    EXPECT_DOUBLE_EQ(hand->scaleX(), 1);
    EXPECT_DOUBLE_EQ(hand->scaleY(), 1);
    EXPECT_DOUBLE_EQ(hand->x(), UIGamePage2::HOME_X);
    EXPECT_DOUBLE_EQ(hand->y(), UIGamePage2::HOME_Y);
    EXPECT_FALSE(toolBar()->visible());
    tapChild("nextBtn");  // a second press while the curtain comes

    // The wait ends at the change of screen or after 90 ticks, three seconds at 30 fps.
    for (int i = 0; i < 90 && root->currentLabel() != "game4"; ++i) host.step();
    ASSERT_EQ(root->currentLabel(), "game4");
    // The extra ticks give a second curtain, had the second press started one, time to be counted.
    host.step(60);
    EXPECT_EQ(fullIn, 1) << "the curtain came in once";

    // The same hand, and its decoration, live on; a press there no longer finds it.
    ASSERT_EQ(root->getChild<engine::Clip>("handMc"), hand);
    ASSERT_EQ(icons().numChildren(), 1);
    EXPECT_EQ(icons().getChildAt(0), decoration);
    EXPECT_NE(host.stage().targetAt(centre(*decoration)), decoration.get());
}
