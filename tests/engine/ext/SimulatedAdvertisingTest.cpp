/*
 * Runs the simulated advertising extension on a stepped test clock, so that latencies and delays
 * become exact tick counts. Each test first calls start() with a JSON profile, which builds the
 * extension and one interstitial and begins recording. Advert events and stage notices then go
 * into one shared list and trace lines into another, and the tests compare these with what they
 * expect after a given number of ticks. Adverts and banners are also looked up on the stage
 * itself, to see that they are drawn, stay on top and go away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ext/SimulatedAdvertising.h"
#include "engine/ext/TestAdvertView.h"
#include "engine/ext/TestBannerView.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "TestHost.h"
#include "engine/util/Trace.h"

using engine::AdEvent;
using engine::SimulatedAdvertising;

namespace {

// The extension on a 30 fps test clock, with every event of one interstitial and every
// application notice of the stage in one list, in order.
class SimulatedAds : public ::testing::Test {
protected:
    // Must run before anything touches ads or ad, which are null until then. The sink is set first
    // so that trace lines written during creation are caught too.
    void start(nlohmann::json profile = nlohmann::json::object()) {
        engine::Trace::setSink([this](const nlohmann::json& l) { trace.push_back(l); });
        ads = SimulatedAdvertising::create(profile, host.runtime(), 1280, 768);
        ad = ads->createInterstitial();
        for (const char* type : {AdEvent::LOADED, AdEvent::FAILED, AdEvent::OPENED, AdEvent::CLOSED, AdEvent::LEFT_APPLICATION})
            ad->addEventListener(type, [this](engine::Event& e) {
                auto& a = static_cast<AdEvent&>(e);
                // A failure keeps its error code in the text, so code 2 is recorded as "failed 2";
                // other events are recorded by type alone.
                events.push_back(a.type() == AdEvent::FAILED ? "failed " + std::to_string(a.errorCode) : a.type());
            });
        // The stage's notices go into the same list as the advert's events, which lets a test
        // check the order between the two.
        for (const char* type : {engine::Event::ACTIVATE, engine::Event::DEACTIVATE})
            host.stage().addEventListener(type, [this](engine::Event& e) { events.push_back(e.type()); });
    }
    // The sink captures the fixture, so it has to be removed before the fixture is destroyed, or a
    // later trace line would write into a dead object.
    void TearDown() override { engine::Trace::setSink(nullptr); }

    // Loads (the profile's latency is 1500 ms, 45 ticks), shows and lets the open arrive.
    void loadAndShow() {
        // A failed ASSERT here only leaves this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(ad->load({}));
        host.step(46);
        ASSERT_TRUE(ad->isLoaded());
        ASSERT_TRUE(ad->show());
        host.step();
    }
    // The last child is drawn on top. The stage needs at least one child, since an empty one would
    // be asked for the index before 0.
    std::shared_ptr<engine::DisplayObject> topmost() const {
        auto& s = const_cast<engine::TestHost&>(host).stage();
        return s.getChildAt(s.numChildren() - 1);
    }

    // Declared first and so destroyed last, after the advertising objects that were created with
    // its runtime.
    engine::TestHost host;
    std::shared_ptr<SimulatedAdvertising> ads;
    std::shared_ptr<engine::InterstitialAd> ad;
    std::vector<std::string> events;
    std::vector<nlohmann::json> trace;
};

}  // namespace

TEST_F(SimulatedAds, ALoadAnswersAfterItsLatencyAndTracesTheRequestTags) {
    start({{"loadMs", 1000}});
    engine::AdRequest request{"G", true, false, {"0AABAD0EA6FE83A1A5827EDAC7E109E5"}};
    ASSERT_TRUE(ad->load(request));
    // 1000 ms at 30 frames a second is 30 ticks: nothing may arrive by tick 29, and the next one
    // brings the answer.
    host.step(29);
    EXPECT_TRUE(events.empty());
    host.step();
    EXPECT_EQ(events, (std::vector<std::string>{AdEvent::LOADED}));
    auto load = std::find_if(trace.begin(), trace.end(), [](auto& l) { return l["event"] == "load"; });
    ASSERT_NE(load, trace.end());
    EXPECT_EQ((*load)["maxAdContentRating"], "G");
    EXPECT_EQ((*load)["tagForUnderAgeOfConsent"], true);
    EXPECT_EQ((*load)["tagForChildDirectedTreatment"], false);
    EXPECT_EQ((*load)["testDevices"], nlohmann::json::array({"0AABAD0EA6FE83A1A5827EDAC7E109E5"}));
}

TEST_F(SimulatedAds, ScriptedAnswersComeFirstThenFillDecides) {
    // Each load uses up one scripted answer, where a number is the error code to fail with. The
    // fifth load finds the list empty and falls back to "fill".
    start({{"fill", false}, {"answers", {2, "fill", "refuse", "silent"}}});
    // Makes one load and reports its outcome: "refused" if load() returned false, "none" if it
    // started but no event came, otherwise the first event. The 50 ticks outlast the 45 of the
    // default latency.
    auto answer = [&] {
        events.clear();
        bool started = ad->load({});
        host.step(50);
        return started ? (events.empty() ? std::string("none") : events.front()) : std::string("refused");
    };
    EXPECT_EQ(answer(), "failed 2");
    EXPECT_EQ(answer(), AdEvent::LOADED);
    EXPECT_EQ(answer(), "refused");
    EXPECT_EQ(answer(), "none");
    EXPECT_EQ(answer(), "failed 3");  // no fill
}

TEST_F(SimulatedAds, AShownAdvertIsTopmostAndPutsTheApplicationInTheBackgroundUntilClosed) {
    start();
    loadAndShow();
    // The order matters: the advert reports that it opened before the stage is told that the
    // application lost the foreground.
    EXPECT_EQ(events, (std::vector<std::string>{AdEvent::LOADED, AdEvent::OPENED, engine::Event::DEACTIVATE}));
    EXPECT_EQ(topmost()->name(), engine::TestAdvertView::NAME);
    // Whatever the game adds on top afterwards, the advert stays over it.
    host.stage().addChild(std::make_shared<engine::Shape>());
    // The new shape lies above the advert when added; the check comes after a tick, by which time
    // the advert must be back on top.
    host.step();
    EXPECT_EQ(topmost()->name(), engine::TestAdvertView::NAME);
    EXPECT_FALSE(ad->isLoaded());  // shown once
    EXPECT_FALSE(ad->show());
}

TEST_F(SimulatedAds, TheCloseButtonComesAfterFiveSecondsAndClosesOnce) {
    start();
    loadAndShow();
    EXPECT_NE(ads->close(), "");  // not up yet
    // loadAndShow() already ran one tick after the show, so this makes 149 ticks or about 4967 ms,
    // just short of five seconds. Two more make 151, just past it.
    host.step(148);
    EXPECT_FALSE(ads->closeButtonUp());
    host.step(2);
    ASSERT_TRUE(ads->closeButtonUp());
    // The player's tap on the button: it lies at the top right corner.
    host.tap(1280 - 80, 80);
    EXPECT_FALSE(ads->advertUp());
    EXPECT_NE(ads->command({"close"}), "");  // a second close finds nothing
    host.step();
    // Drops the loaded, opened and deactivate entries, leaving only what the closing caused.
    events.erase(events.begin(), events.begin() + 3);
    EXPECT_EQ(events, (std::vector<std::string>{AdEvent::CLOSED, engine::Event::ACTIVATE}));
    for (int i = 0; i < host.stage().numChildren(); ++i)
        EXPECT_NE(host.stage().getChildAt(i)->name(), engine::TestAdvertView::NAME);
}

TEST_F(SimulatedAds, TheAdvertShownNamesTheUnitItWasShownFor) {
    start();
    // Finds the unit by looking for a text field that starts with "unit-", so the unit ids in this
    // test must keep that prefix.
    auto shownUnit = [&] {
        auto view = std::dynamic_pointer_cast<engine::Container>(topmost());
        if (!view || view->name() != engine::TestAdvertView::NAME) return std::string("(no advert)");
        for (int i = 0; i < view->numChildren(); ++i)
            if (auto field = std::dynamic_pointer_cast<engine::TextField>(view->getChildAt(i));
                field && field->text().rfind("unit-", 0) == 0)
                return field->text();
        return std::string("(no unit)");
    };
    // 150 ticks are the full five seconds, enough for the close button even when no tick has run
    // since the show.
    auto closeNow = [&] {
        host.step(150);
        ASSERT_EQ(ads->close(), "");
        host.step();
    };
    ad->setAdUnitId("unit-a");
    loadAndShow();
    EXPECT_EQ(shownUnit(), "unit-a");
    closeNow();
    // The unit changes between the load and the show: the advert shown is the new unit's.
    ad->setAdUnitId("unit-b");
    ASSERT_TRUE(ad->load({}));
    host.step(46);
    ad->setAdUnitId("unit-c");
    ASSERT_TRUE(ad->show());
    EXPECT_EQ(shownUnit(), "unit-c");
    closeNow();
    // One more plain round, to see that the late change before it leaves nothing behind.
    ad->setAdUnitId("unit-d");
    loadAndShow();
    EXPECT_EQ(shownUnit(), "unit-d");
}

TEST_F(SimulatedAds, AClickLeavesTheApplicationAndTheAdvertStaysUp) {
    start();
    EXPECT_EQ(ads->command({"click"}), "no advert is up");
    loadAndShow();
    EXPECT_EQ(ads->command({"click"}), "");
    host.step();
    // The event is the last entry, so no deactivate notice follows it: the advert had already put
    // the application in the background.
    EXPECT_EQ(events.back(), AdEvent::LEFT_APPLICATION);
    EXPECT_TRUE(ads->advertUp());
    EXPECT_EQ(ads->command({"wave"}), "expected 'ad close' or 'ad click'");
}

TEST_F(SimulatedAds, ABannerIsDrawnInItsStripOnceLoadedAndShown) {
    start({{"bannerHeight", 100}});
    auto banner = ads->createBanner(engine::Advertising::BannerSize::Smart, "unit");
    banner->setPosition(engine::BannerAd::Vertical::Bottom);
    // Showing before loading is allowed, but nothing is drawn until the load has answered.
    banner->show();
    ASSERT_TRUE(banner->load({}));
    EXPECT_EQ(host.stage().numChildren(), 0);
    host.step(46);
    ASSERT_EQ(host.stage().numChildren(), 1);
    auto view = std::dynamic_pointer_cast<engine::TestBannerView>(topmost());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(banner->heightInPixels(), 100);
    // A bottom banner ends at the stage's lower edge: 768 less its height of 100 puts its top at
    // 668.
    EXPECT_DOUBLE_EQ(view->y(), 768 - 100);
    banner->hide();
    EXPECT_EQ(host.stage().numChildren(), 0);
    banner->show();
    // Destroying takes a visible banner off the stage at once and is final: the load after it is
    // refused.
    banner->destroy();
    EXPECT_EQ(host.stage().numChildren(), 0);
    EXPECT_FALSE(banner->load({}));
}

TEST_F(SimulatedAds, AnUnsupportedDeviceSaysSo) {
    // start() still creates an interstitial and adds listeners to it, so an unsupported device
    // must hand out an object all the same.
    start({{"supported", false}});
    EXPECT_FALSE(ads->isSupported());
    EXPECT_FALSE(ads->interstitialSupported());
    EXPECT_FALSE(ads->rewardedSupported());
}
