/*
 * Runs the interstitial adverts of AdMobAsV3 against a simulated device whose answers each test
 * picks in the JSON given to start or startReady. A test calls ads, moves the clock by ticks of a
 * thirtieth of a second, and compares the events gathered meanwhile, in their order. An advert
 * shows only when it is loaded, the cooling time is over and the application is in the foreground.
 * The count behind interstialShowedUp goes with the current game run, so its limit depends on
 * earlier calls in that run.
 */
#include "game/ads/AdsFixture.h"

#include "engine/ext/TestAdvertView.h"

using game::AdMobAsV3;
using Events = std::vector<std::string>;

// Interstitials: preloading, the cover, the limit, the cooling time, waits and the faults.
class Interstitials : public AdsFixture {
protected:
    // With the preloaded advert in (it takes 1500 ms) and the cooling time over.
    void startReady(nlohmann::json device = nlohmann::json::object()) {
        start(std::move(device));
        // The target is a point on the clock, not a span. Clearing afterwards keeps events of the
        // start-up and the preload out of a test's exact comparisons.
        stepTo(7100);
        events.clear();
    }
    // The cover's three seconds of ticks and the open of the advert.
    void coverThenAdvert() {
        ads->showInterstitialAd(true);
        // Ninety ticks make 3000 ms; the one after them lets the advert open.
        host.step(91);
    }
    // Leaves the advert up for 5 s before closing it, and the last tick lets the game react. The
    // assertion ends only this helper, so the calling test runs on after a failed close.
    void closeAdvert() {
        host.step(150);
        ASSERT_EQ(sim->close(), "");
        host.step();
    }
};

TEST_F(Interstitials, ThroughTheCoverTheAdvertShowsClosesAndTheBlackFadesAfterAboutTwoSeconds) {
    startReady();
    coverThenAdvert();
    EXPECT_EQ(events, (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::SCREEN_PRESENTED}));
    EXPECT_TRUE(sim->advertUp());
    EXPECT_FALSE(ads->showAds());  // the application is in the background while it is up
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 1);
    auto cover = std::dynamic_pointer_cast<engine::Clip>(onStage(AdMobAsV3::LOADING_NAME));
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->getChildByName("loading")->visible());  // only its plain background stays
    EXPECT_TRUE(cover->getChildByName("back")->visible());
    closeAdvert();
    EXPECT_EQ(events.back(), AdMobAsV3::SCREEN_DISMISSED);
    EXPECT_TRUE(ads->showAds());
    EXPECT_EQ(adEvents("load").size(), 2u);  // the next one is preloaded
    // Looks only at the stage's direct children and goes by size, not by visibility, so a false
    // result means the black has left the stage rather than merely turned transparent.
    auto black = [&] {
        for (int i = 0; i < host.stage().numChildren(); ++i) {
            auto s = std::dynamic_pointer_cast<engine::Shape>(host.stage().getChildAt(i));
            if (s && s->width() == 1280 && s->height() == 768) return true;
        }
        return false;
    };
    host.step(30);  // 1 s: the cover has faded under the black and gone
    EXPECT_EQ(onStage(AdMobAsV3::LOADING_NAME), nullptr);
    EXPECT_TRUE(black());
    host.step(33);  // a further 0.9 s and the 0.1 s fade of the black
    EXPECT_FALSE(black());
    EXPECT_TRUE(logged("closeMcLoading called"));
}

TEST_F(Interstitials, WithoutTheCoverItShowsAtOnceOrFails) {
    startReady();
    ads->showInterstitialAd();
    host.step();
    EXPECT_EQ(events, (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::SCREEN_PRESENTED}));
    closeAdvert();
    events.clear();
    // Only one tick has passed since the close and a load takes 1500 ms. The failure comes within
    // the call itself, as no tick runs before the check.
    ads->showInterstitialAd();  // the next one is still loading
    EXPECT_EQ(events, (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD}));
    EXPECT_TRUE(logged("interstitial not ready or loadinterstitial was set autodisplay to true"));
}

// Being ready and being allowed to show are separate: the advert is in at 1500 ms, yet the cover
// that runs from 2000 to 5000 ms ends inside the cooling time. The failure must not use up the
// loaded advert.
TEST_F(Interstitials, ACoverEndingBeforeTheCoolingTimeFailsThoughAnAdvertIsLoaded) {
    start();
    stepTo(2000);
    ASSERT_TRUE(ads->isInterstitialReady());
    ads->showInterstitialAd(true);
    host.step(90);  // ends at 5000 ms
    EXPECT_EQ(events, (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_FALSE(sim->advertUp());
    EXPECT_NE(onStage(AdMobAsV3::LOADING_NAME), nullptr);
    host.step(31);  // 0.9 s, then the 0.1 s fade
    EXPECT_EQ(onStage(AdMobAsV3::LOADING_NAME), nullptr);
    // Once the cooling time is over the same advert shows.
    stepTo(7100);
    events.clear();
    ads->showInterstitialAd();
    host.step();
    EXPECT_EQ(events.back(), AdMobAsV3::SCREEN_PRESENTED);
}

TEST_F(Interstitials, TheCoverCountsOnlyForegroundTicks) {
    startReady({{"ads", {{"fill", false}}}});
    ads->showInterstitialAd(true);
    host.step(30);
    host.deactivate();
    // With the 30 ticks before, these would complete the cover's 90 if background ticks counted.
    // As they don't, 30 + 59 = 89 ticks still give no failure and the next two do.
    host.step(60);
    EXPECT_EQ(count(AdMobAsV3::FAILED_LOAD), 0);
    host.activate();
    host.step(59);
    EXPECT_EQ(count(AdMobAsV3::FAILED_LOAD), 0);
    host.step(2);
    EXPECT_EQ(events, (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
}

TEST_F(Interstitials, TheNinthLoadOfARunIsRefusedAndANewRunCountsFromZero) {
    {
        game::GameContext run;
        startReady();
        // Each of these calls raises the count at once, with no tick between them. The preload
        // made by startReady is not counted, so the eighth call lands exactly on the limit.
        for (int i = 1; i <= 8; ++i) ads->loadInterstitialAd(true);
        EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 8);
        EXPECT_EQ(count(AdMobAsV3::FAILED_LOAD), 0);
        ads->loadInterstitialAd(true);
        EXPECT_EQ(events, (Events{AdMobAsV3::FAILED_LOAD}));
        EXPECT_TRUE(logged("reached Maximum Interstitial Limit"));
        // Called by hand so that the fixture is taken down while its run still exists. The
        // framework calls it again after the test body, so it has to bear a second call.
        TearDown();
    }
    game::GameContext next;
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 0);
}

TEST_F(Interstitials, ClosingTheEighthDismissesThenFailsItsPreload) {
    startReady();
    // Seeding the count saves seven real shows; the one that follows brings it to 8.
    AdMobAsV3::interstialShowedUp() = 7;
    coverThenAdvert();
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 8);
    events.clear();
    closeAdvert();
    // The dismissal must come first, because the close is what starts the preload that the limit
    // refuses. That preload never reaches the device, which is why only the load from the start is
    // on record.
    EXPECT_EQ(events, (Events{AdMobAsV3::SCREEN_DISMISSED, AdMobAsV3::FAILED_LOAD}));
    // An advert already loaded still shows at the limit; none is here now.
    EXPECT_EQ(adEvents("load").size(), 1u);
}

TEST_F(Interstitials, AWaitShowsTheAdvertWhenItArrivesOrEndsAfterItsTicks) {
    startReady({{"ads", {{"answers", {"fill", "silent", "silent"}}}}});
    // One is ready: a single 3000 ms tick, then it shows.
    ads->loadInterstitialAd(false, 5);
    EXPECT_TRUE(logged("interstitial ready"));
    host.step(91);
    EXPECT_EQ(events, (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::SCREEN_PRESENTED}));
    EXPECT_TRUE(logged("timer interstitial stopped"));
    closeAdvert();  // its preload never answers
    // Passes a new cooling time counted from now, so that the next wait can fail only for want of
    // an advert.
    stepTo(host.now() + 7100);
    events.clear();
    // With nothing loaded the wait's ticks last one second each, not 3000 ms: three of them are 90
    // frames, so 89 frames stay silent and 91 have ended it.
    ads->loadInterstitialAd(false, 3);
    host.step(89);
    EXPECT_TRUE(events.empty());
    host.step(2);
    EXPECT_EQ(events, (Events{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_TRUE(logged("Timer interstitial ended"));
}

// Unlike the cover, a wait goes on ticking in the background, but running out there extends it
// instead of ending it. The return then ends it with one failure, and the last 150 frames show
// that no second one follows.
TEST_F(Interstitials, AReturnToTheForegroundCancelsAWaitThatTheBackgroundExtended) {
    startReady({{"ads", {{"answers", {"silent", "silent"}}}}});
    ads->loadInterstitialAd(false, 3);
    host.step(15);
    host.deactivate();
    host.step(120);  // four ticks of the wait in the background
    EXPECT_TRUE(logged("timer is extended"));
    EXPECT_TRUE(events.empty());
    host.activate();
    host.step();
    EXPECT_EQ(events, (Events{AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    host.step(150);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Interstitials, AnErrorDuringTheCoverFailsAtOnceAndTakesTheCoverAway) {
    // Uses start, not startReady, so the first load is still open when the cover goes up and its
    // error arrives in the middle of it.
    start({{"ads", {{"answers", {2}}}}});
    ads->showInterstitialAd(true);
    ASSERT_NE(onStage(AdMobAsV3::LOADING_NAME), nullptr);
    // 46 ticks are about 1533 ms, just past the 1500 ms of a load and well short of the cover's 90
    // ticks. TIMER_ENDED is therefore absent.
    host.step(46);
    EXPECT_EQ(events, (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD}));
    EXPECT_TRUE(logged("ERROR receiving Interstitial Ad, error code: '2'"));
    EXPECT_EQ(onStage(AdMobAsV3::LOADING_NAME), nullptr);
    host.step(120);
    EXPECT_EQ(events.size(), 2u);  // its ticking ended with it
}

TEST_F(Interstitials, ALoadThatNeverAnswersEndsWithTheCover) {
    startReady({{"ads", {{"answers", {"silent"}}}}});
    ads->showInterstitialAd(true);
    host.step(91);
    EXPECT_EQ(events, (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
}

TEST_F(Interstitials, ASecondRequestWhileOneIsPendingIsAnsweredByTheFirst) {
    startReady();
    ads->showInterstitialAd(true);
    host.step(10);
    ads->showInterstitialAd(true);
    EXPECT_TRUE(logged("interstitial already pending"));
    // 10 + 81 = 91 ticks since the first request, so the advert is on time only if the second
    // request did not restart the cover.
    host.step(81);
    closeAdvert();
    EXPECT_EQ(events, (Events{AdMobAsV3::DESTROY_BANNER, AdMobAsV3::SCREEN_PRESENTED, AdMobAsV3::SCREEN_DISMISSED}));
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 1);
}

TEST_F(Interstitials, TheBackgroundWhileTheAdvertIsUpAndASecondCloseEndOnce) {
    startReady();
    coverThenAdvert();
    // Coming to the foreground under an open advert must count neither as its close nor as a
    // failure; the single dismissal belongs to the real close.
    host.activate();  // back from the home screen, the advert still up
    host.step();
    host.deactivate();
    host.step();
    closeAdvert();
    EXPECT_NE(sim->close(), "");
    host.step(90);
    EXPECT_EQ(count(AdMobAsV3::SCREEN_DISMISSED), 1);
    EXPECT_EQ(count(AdMobAsV3::FAILED_LOAD), 0);
}

TEST_F(Interstitials, NothingStartsWhileTheApplicationIsInTheBackground) {
    startReady();
    host.deactivate();
    host.step();
    // Taken after the move to the background, so that the comparison at the end sees only loads
    // asked for there.
    size_t loads = adEvents("load").size();
    ads->showInterstitialAd(true);
    ads->loadInterstitialAd(false, 2);
    ads->loadInterstitialAd(true);
    EXPECT_FALSE(ads->isInterstitialReady());
    // More than 6 s, which outlasts both the cover and the two-tick wait. Not even a failure event
    // is sent for the three calls.
    host.step(200);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(onStage(AdMobAsV3::LOADING_NAME), nullptr);
    EXPECT_FALSE(sim->advertUp());
    EXPECT_EQ(adEvents("load").size(), loads);
}

TEST_F(Interstitials, ALoadThatCannotStartFailsAndIsNotCounted) {
    // The first answer serves the preload in startReady; the second one refuses the load asked for
    // below.
    startReady({{"ads", {{"answers", {"fill", "refuse"}}}}});
    ads->loadInterstitialAd(true);
    EXPECT_EQ(events, (Events{AdMobAsV3::FAILED_LOAD}));
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 0);
    EXPECT_EQ(adEvents("load-refused").size(), 1u);
}
