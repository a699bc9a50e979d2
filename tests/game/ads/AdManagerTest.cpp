/*
 * Checks how the advert manager turns consent into request tags and runs interstitials, banners
 * and rewarded videos over a simulated network. The first tests call AdRequestBuilder on its own;
 * the rest call start() from AdsFixture, which builds the manager, then step the host clock where
 * time matters and read the recorded events, log lines and load traces. What has to be in place
 * earlier, such as a consent gate or unit ids, is given before or with start(), because the
 * manager may request its first advert while being constructed.
 */
#include "game/ads/AdsFixture.h"

#include "engine/display/Shape.h"
#include "game/app/AdRequestBuilder.h"

using game::AdConsent;
using game::AdMobAsV3;
using game::AdRequestBuilder;

namespace {

struct TagCase {
    const char* name;
    // Filled by position: the interest-based flag, the child-directed flag, the under-age flag,
    // then the content rating.
    AdConsent consent;
    bool underAge;
    bool childDirected;
    const char* served;
};

class RequestTags : public ::testing::TestWithParam<TagCase> {};

// Collects what is logged while `run` executes, whatever its source, so a caller comparing the
// whole list also proves that nothing else was logged. The sink refers to the local vector and is
// removed before that goes.
std::vector<std::string> adMobLines(const std::function<void()>& run) {
    std::vector<std::string> lines;
    int sink = engine::Log::addSink([&](std::string_view l) { lines.emplace_back(l); });
    run();
    engine::Log::removeSink(sink);
    return lines;
}

}  // namespace

TEST_P(RequestTags, OneChildProtectionTagAtMostAndNothingFromIba) {
    const TagCase& c = GetParam();
    AdRequestBuilder builder({"6F1A2C9B3D4E5F60718293A4B5C6D7E8", "0A1B2C3D4E5F60718293A4B5C6D7E8F9"});
    engine::AdRequest request;
    auto lines = adMobLines([&] { request = builder.build(c.consent); });
    EXPECT_EQ(request.tagForUnderAgeOfConsent, c.underAge);
    EXPECT_EQ(request.tagForChildDirectedTreatment, c.childDirected);
    EXPECT_EQ(request.testDevices.size(), 2u);
    EXPECT_EQ(lines, (std::vector<std::string>{"[AdMob] Content Rating : T", std::string("[AdMob] ") + c.served}));
}

// With both flags set the under-age tag wins and the child-directed one stays off, so {true, true,
// true} gives true, false and "COPPA EU served". The interest-based flag changes neither tag nor
// line: both "neither" cases log "IBA served".
INSTANTIATE_TEST_SUITE_P(
    Consent, RequestTags,
    ::testing::Values(TagCase{"both", {false, true, true, ""}, true, false, "COPPA EU served"},
                      TagCase{"bothWithIba", {true, true, true, ""}, true, false, "COPPA EU served"},
                      TagCase{"eu", {false, false, true, ""}, true, false, "COPPA EU served"},
                      TagCase{"coppa", {true, true, false, ""}, false, true, "COPPA served"},
                      TagCase{"neither", {false, false, false, ""}, false, false, "IBA served"},
                      TagCase{"neitherWithIba", {true, false, false, ""}, false, false, "IBA served"}),
    [](const auto& info) { return info.param.name; });

TEST(ContentRating, TheGatesLastRatingStaysWhenItReportsNone) {
    AdRequestBuilder builder({});
    struct Step { const char* reported; const char* used; };
    // One builder serves all four steps, so their order matters: an empty report gives "T" at
    // first, but "G" once "G" has been reported.
    for (Step s : {Step{"", "T"}, Step{"G", "G"}, Step{"", "G"}, Step{"MA", "MA"}}) {
        AdConsent consent;
        consent.contentRating = s.reported;
        EXPECT_EQ(builder.build(consent).maxAdContentRating, s.used) << "reported '" << s.reported << "'";
    }
}

class AdManager : public AdsFixture {};

TEST_F(AdManager, StartsAtOnceWithoutAGateAndPreloadsWithTheConsentTags) {
    start();
    EXPECT_TRUE(AdMobAsV3::isInit());
    EXPECT_TRUE(ads->isSupported());
    EXPECT_EQ(std::vector<std::string>(logs.begin(), logs.begin() + 3),
              (std::vector<std::string>{"consent acquired with IBA value : false", "Init AdMob...",
                                        "preloading interstitial"}));
    auto loads = adEvents("load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["adUnitId"], "ca-app-pub-0000000000000001/0000000001");
    EXPECT_EQ(loads[0]["maxAdContentRating"], "T");
    EXPECT_EQ(loads[0]["testDevices"].size(), 2u);
    // Later requests are built from the consent values of their moment.
    ads->setConsentSource([] { return AdConsent{false, true, false, "G"}; });
    ads->loadInterstitialAd(true);
    auto second = adEvents("load").back();
    EXPECT_EQ(second["tagForChildDirectedTreatment"], true);
    EXPECT_EQ(second["maxAdContentRating"], "G");
}

TEST_F(AdManager, WaitsForConsentBeforeRequestingAnything) {
    std::shared_ptr<game::BootUp> gate;
    beforeManager = [&] { gate = game::BootUp::init(); };  // fresh: its popups are still to come
    start();
    host.step(5);
    EXPECT_TRUE(adEvents("load").empty());
    EXPECT_FALSE(logged("Init AdMob..."));
    engine::Event acquired(game::BootUp::CONSENT_ACQUIRE);
    // The event is handled within the dispatch, so the load is traced with no clock step between.
    gate->dispatchEvent(acquired);
    EXPECT_EQ(adEvents("load").size(), 1u);
    gate->dispatchEvent(acquired);
    host.step(5);
    EXPECT_EQ(adEvents("load").size(), 1u);  // set-up runs once
}

TEST_F(AdManager, ReadsTheConsentValuesFromTheGate) {
    beforeManager = [] { game::BootUp::init(); };
    start();
    engine::Event acquired(game::BootUp::CONSENT_ACQUIRE);
    game::BootUp::instance().dispatchEvent(acquired);
    // The gate allows interest-based adverts until its popups first close; no gate, no consent.
    EXPECT_TRUE(logged("consent acquired with IBA value : true"));
    EXPECT_EQ(adEvents("load").size(), 1u);
}

TEST_F(AdManager, TestModeUsesThePublishedSampleUnitsOfThePlatform) {
    struct Case { const char* manufacturer; AdMobAsV3::SampleUnits samples; };
    for (Case c : {Case{"Android Linux", AdMobAsV3::ANDROID_SAMPLES}, Case{"iOS", AdMobAsV3::IOS_SAMPLES}}) {
        game::GameContext run;
        auto units = defaultUnits();
        // Test mode has to override the interstitial id that defaultUnits() sets, and to fill in
        // the banner and rewarded ids it leaves unset.
        units.testMode = true;
        start({{"manufacturer", c.manufacturer}}, units);
        EXPECT_EQ(ads->interstitialUnit(), c.samples.interstitial) << c.manufacturer;
        EXPECT_EQ(ads->bannerUnit(), c.samples.banner) << c.manufacturer;
        EXPECT_EQ(ads->rewardedUnit(), c.samples.rewarded) << c.manufacturer;
        // Ends this round by hand while its own context `run` still exists, before the next
        // start() installs everything anew.
        TearDown();
    }
    EXPECT_EQ(std::string(AdMobAsV3::ANDROID_SAMPLES.interstitial), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(std::string(AdMobAsV3::IOS_SAMPLES.rewarded), "ca-app-pub-3940256099942544/1712485313");
}

TEST_F(AdManager, WithoutSupportItStaysInertAndItsSafeCallsStaySafe) {
    start({{"ads", {{"supported", false}}}, {"screenInches", 10.1}, {"tablet", true}});
    EXPECT_FALSE(ads->isSupported());
    EXPECT_TRUE(logged("AdMob is not supported on this platform."));
    EXPECT_TRUE(adEvents("load").empty());
    ads->setVisibility(false);
    ads->destroyAd();
    // Hiding sends no event, while destroying reports its event even though there was no banner.
    EXPECT_EQ(events, (std::vector<std::string>{AdMobAsV3::DESTROY_BANNER}));
}

TEST_F(AdManager, ScreenSizeComesFromTheDeviceCapabilities) {
    start({{"screenInches", 10.1}, {"tablet", true}});
    EXPECT_DOUBLE_EQ(ads->getScreenInche(), 10.1);
    EXPECT_TRUE(ads->isTablet());
}

namespace {

struct StripCase {
    const char* position;
    double subY;
    double secondY;
};

}  // namespace

// AdsFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class BannerStrips : public AdsFixture, public ::testing::WithParamInterface<StripCase> {};

TEST_P(BannerStrips, AreScaledFromDevicePixelsOnADeviceTwiceAsTall) {
    auto units = defaultUnits();
    // defaultUnits() sets no banner id, and without one a show call logs a warning instead.
    units.androidBanner = "ca-app-pub-0000000000000001/0000000002";
    // The device has twice the stage's pixels each way, so a 100 pixel banner covers 50 stage
    // units. The first strip is 58 tall, 8 more than that, and the second adds 4 on the side
    // facing the middle: from y = 58 at the top, or from 768 - 58 - 4 = 706 at the bottom.
    start({{"screen", {2560, 1536}}, {"ads", {{"bannerHeight", 100}}}}, units);
    std::string position = GetParam().position;
    position == "top" ? ads->showAdTop() : ads->showAdBottom();
    EXPECT_EQ(ads->bannerPosition(), position);
    host.step(46);
    EXPECT_TRUE(logged("Banner Received"));
    EXPECT_TRUE(logged("Banner Dimensions: 2560 x 100"));
    std::vector<std::shared_ptr<engine::Shape>> strips;
    // The strips are told from other children by type and come in stage order, the taller one
    // first. Holding them here keeps them alive, so parent() can still be asked once they leave
    // the stage.
    for (int i = 0; i < host.stage().numChildren(); ++i)
        if (auto s = std::dynamic_pointer_cast<engine::Shape>(host.stage().getChildAt(i))) strips.push_back(s);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_DOUBLE_EQ(strips[0]->height(), 58);
    EXPECT_DOUBLE_EQ(strips[1]->height(), 4);
    EXPECT_DOUBLE_EQ(strips[0]->width(), 1280);
    EXPECT_DOUBLE_EQ(strips[0]->y(), GetParam().subY);
    EXPECT_DOUBLE_EQ(strips[1]->y(), GetParam().secondY);
    // Hidden and shown again, the strips go and come with the banner.
    ads->setVisibility(false);
    EXPECT_EQ(strips[0]->parent(), nullptr);
    ads->setVisibility(true);
    EXPECT_NE(strips[0]->parent(), nullptr);
    ads->destroyAd();
    EXPECT_EQ(strips[0]->parent(), nullptr);
    EXPECT_EQ(strips[1]->parent(), nullptr);
    EXPECT_EQ(ads->bannerPosition(), "");
}

INSTANTIATE_TEST_SUITE_P(Positions, BannerStrips,
                         ::testing::Values(StripCase{"top", 0, 58}, StripCase{"bottom", 768 - 58, 768 - 58 - 4}),
                         [](const auto& info) { return std::string(info.param.position); });

TEST_F(AdManager, VisibilityWithNoBannerLeavesNoStripAndToggleKeepsTheFlag) {
    start();
    ads->setVisibility(true);
    EXPECT_TRUE(logged("cant change visibility - do you have an ad loaded?"));
    for (int i = 0; i < host.stage().numChildren(); ++i)
        EXPECT_EQ(std::dynamic_pointer_cast<engine::Shape>(host.stage().getChildAt(i)), nullptr);
    // With no banner the toggle does not flip the flag, so it still reads true.
    ads->toggleAdVisibility();
    EXPECT_TRUE(ads->bannerVisible());
    ads->showAdTop();
    EXPECT_TRUE(logged("[WARNING] no banner Id set in constructor!"));
}

TEST_F(AdManager, BannerDestroyDelayBelowOneSecondDestroysAtOnce) {
    struct Case { int delay; bool atOnce; };
    // 999 and 1000 sit on either side of the limit: 999 ms destroys within the call, 1000 ms
    // starts a timer.
    for (Case c : {Case{0, true}, Case{999, true}, Case{1000, false}}) {
        game::GameContext run;
        start();
        ads->timerHandlerEndDestroyBannerStart(c.delay);
        EXPECT_EQ(count(AdMobAsV3::DESTROY_BANNER), c.atOnce ? 1 : 0) << c.delay;
        EXPECT_EQ(logged("failed starting timerHandlerEndDestroyBannerStart function because the delay is below 1 second"),
                  c.atOnce)
            << c.delay;
        // 31 ticks at 30 fps are about 1033 ms, just past the 1000 ms timer.
        host.step(31);
        if (!c.atOnce)
            EXPECT_EQ(events, (std::vector<std::string>{AdMobAsV3::TIMER_ENDED, AdMobAsV3::DESTROY_BANNER})) << c.delay;
        else
            EXPECT_EQ(count(AdMobAsV3::TIMER_ENDED), 0) << c.delay;
        TearDown();
        // TearDown() keeps the recordings, and a DESTROY_BANNER left from this round would spoil
        // the next count.
        events.clear();
        logs.clear();
    }
}

TEST_F(AdManager, RewardedVideoGrantsItsRewardAndPreloadsTheNext) {
    auto units = defaultUnits();
    units.androidRewarded = "ca-app-pub-0000000000000001/0000000003";
    start({}, units);
    ads->showRewardAd();  // too early: nothing loaded yet
    EXPECT_EQ(events.back(), AdMobAsV3::FAILED_LOAD);
    EXPECT_TRUE(logged("The rewarded video is not yet preloaded!"));
    host.step(70);
    // Drops the FAILED_LOAD of the early attempt, so the list below holds just the events of one
    // complete showing.
    events.clear();
    ads->showRewardAd();
    EXPECT_TRUE(logged("Show Reward Ad"));
    host.step(152);
    EXPECT_TRUE(ads->didReceiveReward());
    EXPECT_TRUE(logged("Reward amount 10 won for type coins"));
    EXPECT_EQ(sim->close(), "");
    host.step();
    EXPECT_EQ(events, (std::vector<std::string>{AdMobAsV3::REWARDED_OPENED, AdMobAsV3::REWARDED_STARTED,
                                                AdMobAsV3::REWARDED_REWARDED, AdMobAsV3::REWARDED_CLOSED}));
    EXPECT_TRUE(logged("Preloading next reward"));
    // start() also loaded an interstitial, so the last load is the one to look at.
    EXPECT_EQ(adEvents("load").back()["format"], "rewarded");
}
