/*
 * Plays the game's shell from the preloader through its screens by stepping the host tick by tick
 * and tapping display objects by name. The tests then look at the root scene's label and fields,
 * at the state of buttons and curtain, and at the traced sound lines. Most begin with
 * reachStart(), since the fixture leaves the root in its preloader. Waits are counted in ticks, 30
 * to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/display/TextField.h"
#include "engine/util/Log.h"
#include "game/app/RootScene.h"
#include "game/events/DarkEvent.h"
#include "game/orvalo/OrValo.h"
#include "game/GameFixture.h"
#include "game/ui/screens/Passage.h"
#include "game/ui/screens/UITransitionPage.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "game/utils/DarkScene.h"
#include "game/utils/SoundPlayControl.h"

using game::RootScene;

namespace {

int count(const std::vector<std::string>& log, const std::string& line) {
    return int(std::count(log.begin(), log.end(), line));
}

}  // namespace

class Shell : public GameFixture {
protected:
    // Stops at the freshly started root, still in the preloader; the tests of the preloader itself
    // rely on that.
    void SetUp() override {
        GameFixture::SetUp();
        root = startRoot<RootScene>();
        ASSERT_NE(root, nullptr);
    }
    // Through the preloader, with the start screen's buttons slid in.
    void reachStart() {
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs
        // on.
        ASSERT_GT(stepUntilLabel("start", 400), 0);
        host.step(70);
    }
};

TEST_F(Shell, PreloaderFillsInFiveSecondsOfTicksThenLeavesOnTheNextWholeSecondPoll) {
    long long barFull = -1;
    // Ends on the first tick at which frameLoaded is 150, which is 5 seconds at 30 ticks a second.
    // The bound of 400 keeps a stuck loader from looping for ever.
    for (int i = 0; i < 400 && barFull < 0; ++i) {
        host.step();
        if (root->frameLoaded == 150) barFull = host.runtime().frame();
    }
    ASSERT_GT(barFull, 0);
    auto bar = root->getChild<engine::Container>("bar_content");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getChild<engine::TextField>("Loader_txt")->text(), "100%");
    EXPECT_DOUBLE_EQ(bar->getChildByPath("loadbar.bar")->scaleX(), 1);
    EXPECT_EQ(root->interstitialSkip, 1);
    EXPECT_EQ(root->preloaderActive, 0);
    // A full bar does not change the screen by itself: the label is still empty here and turns to
    // "start" 30 ticks later.
    EXPECT_EQ(rootLabel(), "");
    long long start = stepUntilLabel("start", 100);
    EXPECT_EQ(start, barFull + 30);  // the 1000 ms poll started when the bar was full
    EXPECT_EQ(root->countPlay, 1);
    EXPECT_FALSE(root->isPlaying());
}

TEST_F(Shell, MusicStartsWithTheStartScreenAndItsToggleStopsAndRestartsIt) {
    reachStart();
    EXPECT_EQ(count(soundLog(), "play BGM on bg"), 1);
    tap("btnSounds.btnMusic");
    EXPECT_EQ(soundLog().back(), "stop BGM on bg");
    EXPECT_EQ(game::SoundPlayControl::music(), "");
    tap("btnSounds.btnMusic");
    EXPECT_EQ(soundLog().back(), "play BGM on bg");
    // Switching music back on starts the track over from 0 ms instead of resuming where it
    // stopped.
    EXPECT_EQ(traced("sound").back()["startMs"], 0.0);
    // With the music toggle off, bringing sound back leaves the music off.
    tap("btnSounds.btnMusic");
    root->activateSound(true);
    EXPECT_EQ(game::SoundPlayControl::music(), "");
}

TEST_F(Shell, EffectsToggleSilencesEffects) {
    reachStart();
    tap("btnSounds.btnEffect");
    EXPECT_DOUBLE_EQ(game::SoundPlayControl::gameMute(), 0);
    tap("playBtn");
    auto last = traced("sound").back();
    // With effects off the click is still played, only at volume 0, so it appears in the trace all
    // the same.
    EXPECT_EQ(last["id"], "ClickSound");
    EXPECT_EQ(last["volume"], 0.0);
}

TEST_F(Shell, PlayPressedTwiceCountsOnce) {
    reachStart();
    auto play = find("playBtn");
    ASSERT_NE(play, nullptr);
    // Worked out once before the first press, so both presses land on the same spot whatever the
    // button does in between.
    auto c = play->getBounds(&host.stage()).center();
    host.down(c.x, c.y);
    host.up(c.x, c.y);
    // No step lies between the two presses, so the second arrives before the game has had a tick
    // to react to the first.
    host.down(c.x, c.y);
    host.up(c.x, c.y);
    host.step();
    EXPECT_EQ(count(soundLog(), "play ClickSound on games"), 1);
    EXPECT_EQ(rootLabel(), "game2");
}

TEST_F(Shell, TheScreensFollowOneAnotherInTheirLoop) {
    reachStart();
    tap("playBtn");
    EXPECT_EQ(stepUntilLabel("game2", 5), host.runtime().frame());
    host.step(5);
    game::Passage::curtain(2, 2, "game3");  // how the hand-care stage leaves after its last step
    EXPECT_GT(stepUntilLabel("game3", 60), 0);
    // A badge ignores taps until it has grown back and played, which the curtain tests below allow
    // about 45 steps for; 75 leaves a margin.
    host.step(75);
    tap("ba2");
    // The curtain is gone 31 steps after the badge is tapped, so by now it no longer covers the
    // next button.
    host.step(40);
    tap("nextBtn");
    EXPECT_GT(stepUntilLabel("game4", 60), 0);
    host.step(75);
    tap("ba3");
    host.step(40);
    tap("nextBtn");
    EXPECT_GT(stepUntilLabel("show", 60), 0);
    host.step(60);  // the buttons slide in after a second
    tap("replayBtn");
    EXPECT_GT(stepUntilLabel("start", 60), 0);
    // One for the arrival from the preloader and one for the replay.
    EXPECT_EQ(root->countPlay, 2);
}

TEST_F(Shell, CurtainAfterStageOneShowsTheDoneBadgeAndOnlyBadgeTwoTakesTheTap) {
    reachStart();
    tap("playBtn");
    host.step(5);
    game::Passage::curtain(2, 2, "game3");
    auto curtain = root->getChild<game::UITransitionPage>("transMc");
    ASSERT_NE(curtain, nullptr);
    ASSERT_GT(stepUntilLabel("game3", 60), 0);  // "full in": the label changes under the curtain
    auto badge = [&](int i) { return curtain->getChild<engine::Clip>("ba" + std::to_string(i)); };
    // Frame 10 is the done look of the finished stage's badge; the other two still wait on their
    // first frame.
    EXPECT_EQ(badge(1)->currentFrame(), 10);
    EXPECT_EQ(badge(2)->currentFrame(), 1);
    EXPECT_EQ(badge(3)->currentFrame(), 1);
    host.step(30);  // the badges grow back to full size, then badge 2 plays
    EXPECT_TRUE(badge(2)->isPlaying());
    tap("ba2");  // before its "over": nothing happens
    EXPECT_EQ(curtain->y(), game::UITransitionPage::COVER_Y);
    host.step(15);
    EXPECT_EQ(badge(2)->currentFrame(), 11);
    // Badge 2 is ready by now, so these taps show that the other badges are ignored for what they
    // are, not for coming too early.
    tap("ba3");
    tap("ba1");
    host.step(2);
    EXPECT_EQ(curtain->y(), game::UITransitionPage::COVER_Y);
    int fullOut = 0;
    // Added just before the tap that counts, so the total covers this one departure.
    curtain->addEventListener("full out", [&](engine::Event&) { ++fullOut; });
    tap("ba2");
    host.step(31);
    EXPECT_EQ(fullOut, 1);
    EXPECT_FALSE(curtain->visible());
    // The hidden curtain rests one full slide above its covering position.
    EXPECT_DOUBLE_EQ(curtain->y(), game::UITransitionPage::COVER_Y - game::UITransitionPage::SLIDE);
}

// The badge-two curtain twice, as a replay brings it: the hover enlarges the badge once each time
// and leaving takes it back; the tapped badge stays enlarged while the curtain slides away.
TEST_F(Shell, BadgeHoverEnlargesOnceOnEveryCurtainAndTheTappedBadgeLeavesEnlarged) {
    using game::ButtonFeedback;
    reachStart();
    tap("playBtn");
    host.step(5);
    auto curtain = root->getChild<game::UITransitionPage>("transMc");
    ASSERT_NE(curtain, nullptr);
    // Both rounds use the same curtain object, so a scale or a hover state left over from the
    // first would show in the second.
    for (std::string label : {"game3", "game2"}) {
        SCOPED_TRACE(label);
        game::Passage::curtain(2, 2, label);
        ASSERT_GT(stepUntilLabel(label, 60), 0);
        host.step(45);  // the badges grow back, badge 2 plays and reports "over"
        auto badge = curtain->getChild<engine::Clip>("ba2");
        ASSERT_EQ(badge->currentFrame(), 11);
        auto c = badge->getBounds(&host.stage()).center();
        host.move(c.x, c.y);
        host.step();
        EXPECT_DOUBLE_EQ(badge->scaleX(), ButtonFeedback::ENLARGE);
        EXPECT_DOUBLE_EQ(badge->scaleY(), ButtonFeedback::ENLARGE);
        // Moves the pointer off the badge, which must bring it back to scale 1.
        host.move(c.x, 740);
        host.step();
        EXPECT_DOUBLE_EQ(badge->scaleX(), 1);
        tap("ba2");
        // The same move as before, but after the tap: this time leaving must not shrink the badge.
        host.move(c.x, 740);
        host.step(15);
        EXPECT_LT(curtain->y(), game::UITransitionPage::COVER_Y);  // sliding out
        EXPECT_DOUBLE_EQ(badge->scaleX(), ButtonFeedback::ENLARGE);
        EXPECT_TRUE(badge->filters().empty());
        // With the 15 steps above this makes the 31 of the whole slide. The badge is back to its
        // normal size once the curtain is hidden.
        host.step(16);
        EXPECT_FALSE(curtain->visible());
        EXPECT_DOUBLE_EQ(badge->scaleX(), 1);
    }
}

TEST_F(Shell, ASecondFadeSendsItsOwnDarkOver) {
    reachStart();
    auto fade = game::DarkScene::getInstanse(host.stage());
    std::vector<std::string> events;
    fade->addEventListener("dark over", [&](engine::Event&) { events.push_back("dark"); });
    fade->addEventListener("light over", [&](engine::Event&) { events.push_back("light"); });
    // One call runs the whole fade: "dark over" has come by step 19 and "light over" by step 39,
    // with no second call to bring the light back.
    fade->dark(0.05);
    host.step(19);
    EXPECT_EQ(events, (std::vector<std::string>{"dark"}));
    host.step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"dark", "light"}));
    EXPECT_EQ(fade->parent(), nullptr);
    // Starts again after the fade has taken itself off the stage, with the same object and
    // listeners, so each event must come exactly once more.
    fade->dark(0.05);
    host.step(40);
    EXPECT_EQ(events, (std::vector<std::string>{"dark", "light", "dark", "light"}));
}

TEST_F(Shell, MoreGamesLinkWithAndWithoutAnEvent) {
    reachStart();
    engine::LogCapture logs;
    // Called without an event, as opposed to the tap further down, which delivers a real click.
    root->btnLinkHandler();
    EXPECT_TRUE(logs.contains("btnLinkHandler called"));
    EXPECT_FALSE(root->adMob->bannerVisible());
    logs.clear();
    bool reachedStage = false;
    // A click that went on bubbling would reach the stage and set this flag.
    host.stage().addEventListener("click", [&](engine::Event&) { reachedStage = true; });
    tap("startPage.moreBtn");
    EXPECT_TRUE(logs.contains("btnLinkHandler called"));
    EXPECT_FALSE(reachedStage);  // the link stops the click
}

TEST_F(Shell, CrossPromotionClickTurnsSoundOffUntilTheGameIsBack) {
    reachStart();
    int laterListener = 0;
    bool rootFirst = false;
    auto& d = game::orvalo::OrValo::DISPACHER;
    auto id = d.addEventListener("moreAppsClicked", [&](engine::Event&) {
        ++laterListener;
        // Copies the root's flag at the moment this listener runs; it is true only if the root's
        // own listener ran earlier in the same dispatch.
        rootFirst = root->OrValoOutClick;
    });
    engine::Event click("moreAppsClicked");
    d.dispatchEvent(click);
    // The listener refers to locals of this test while the dispatcher is static and outlives them,
    // so it has to be removed here.
    d.removeEventListener("moreAppsClicked", id);
    EXPECT_TRUE(rootFirst);  // the root listens at priority 10
    EXPECT_TRUE(root->orvaloInterstitial);
    EXPECT_EQ(game::SoundPlayControl::music(), "");
    host.activate();
    host.step();
    EXPECT_FALSE(root->OrValoOutClick);
    EXPECT_EQ(game::SoundPlayControl::music(), "BGM");
    engine::Event dismissed("interstitialDismissed");
    d.dispatchEvent(dismissed);
    EXPECT_FALSE(root->orvaloInterstitial);
}

TEST_F(Shell, ActivateSoundDoesNothingDuringThePreloader) {
    // Three ticks are far short of the 150 that fill the bar, so the request for sound comes while
    // the preloader is still running.
    host.step(3);
    root->activateSound(true);
    EXPECT_EQ(game::SoundPlayControl::music(), "");
}
