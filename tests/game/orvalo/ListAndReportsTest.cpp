/*
 * These tests drive the OrValo promotion client against canned service answers and check what it
 * sends, opens and announces. One fixture refuses authentication, so the list of games has to come
 * from its own request; the other puts the games and an interstitial into the authentication
 * answer, so both can be shown at once. A test sets its answers first, calls the client, lets the
 * traffic settle and then compares the recorded addresses, links and events. Addresses are
 * compared as whole strings, so the order of parameters and their escaping are part of what is
 * fixed here.
 */
#include "PromoFixture.h"

#include "engine/display/Stage.h"
#include "engine/events/KeyEvent.h"
#include "engine/util/Trace.h"
#include "game/orvalo/InterstitialAds.h"
#include "game/orvalo/MoreGamesApp.h"

using game::orvalo::OrValo;
using nlohmann::json;

namespace {

// Authentication answers success false here, so the list has to come from campaign/viewMoreapps,
// which holds four games.
class MoreGamesList : public PromoFixture {
protected:
    void SetUp() override {
        answer("getAuth/index", R"({"success":false})"_json);
        answer("campaign/viewMoreapps", gamesList(4));
        startRun();
        startClient(allowed());
        settle();
    }
};

// Follows listState() through one life: -1 while asking is not allowed, 0 once the wait is over,
// -1 again while the request is in flight, and 1 when the answer has come.
TEST_F(MoreGamesList, TheThrottleOpensAfterItsTimeAndClosesOnceAListArrived) {
    EXPECT_EQ(OrValo::listState(), -1);
    OrValo::showMoreGamesApp(*root);  // too early: nothing asked
    settle();
    EXPECT_TRUE(sent("campaign/viewMoreapps").empty());
    advance(1500);
    EXPECT_EQ(OrValo::listState(), 0);

    OrValo::showMoreGamesApp(*root);
    EXPECT_EQ(OrValo::listState(), -1);
    OrValo::showMoreGamesApp(*root);  // in flight: not asked again
    settle();
    ASSERT_EQ(sent("campaign/viewMoreapps").size(), 1u);
    EXPECT_EQ(sent("campaign/viewMoreapps")[0],
              api() + "campaign/viewMoreapps&key=" + KEY + "&installed_games=" + KEY + "&age=7");
    EXPECT_EQ(OrValo::listState(), 1);
    // Twice the wait that opened the throttle at first: state 1 does not fall back to 0 with time,
    // so the request count stays at one.
    advance(3000);
    OrValo::showMoreGamesApp(*root);
    settle();
    EXPECT_EQ(sent("campaign/viewMoreapps").size(), 1u);
}

// Without a cached list the panel stays closed in this run, even once the list is there.
TEST_F(MoreGamesList, AListThatArrivesLateDoesNotOpenThePanel) {
    advance(1500);
    OrValo::showMoreGamesApp(*root);
    settle();
    EXPECT_EQ(OrValo::moreGames()->viewList().size(), 4u);
    EXPECT_FALSE(OrValo::moreGamesEnable());
    OrValo::showMoreGamesApp(*root);
    EXPECT_FALSE(OrValo::moreGames()->isOpen());
    EXPECT_TRUE(sent("sendData/moreappsImpression").empty());
}

TEST_F(MoreGamesList, AListAnswerWithoutGamesIsRaisedAndNotAskedAgain) {
    // Replaces the four games of SetUp before anything is asked. The answer is valid JSON but has
    // no "games", so it is raised with the method's name and the raw text, and still counts as an
    // arrived list.
    answer("campaign/viewMoreapps", json{{"total", 3}});
    advance(1500);
    OrValo::showMoreGamesApp(*root);
    settle();
    EXPECT_EQ(OrValo::testEventText(), R"([OrValo] OrValo.getMoreApps: {"total":3})");
    EXPECT_EQ(OrValo::listState(), 1);
}

class Reports : public PromoFixture {
protected:
    void SetUp() override {
        // The values are picked for how they show up in an address: "007" keeps its zeros there,
        // and the & in "c&1" has to become %26 or it would start a new parameter.
        json interstitials = {{"games",
                               {{{"campaign_id", "007"}, {"game_id", 9}, {"interstitial_creative_id", "c&1"},
                                 {"market_url", "https://store.example/app?id=9"},
                                 {"creative_set", {{{"ratio", 133}, {"creative_url", server.url("/promo/images/uploads/icon.png")}}}}}}},
                              {"frame_template", json::object()}};
        json list = gamesList(2);
        list["games"][1]["campaign_id"] = "12";  // whole numbers may come as text
        answer("getAuth/index", auth(list, {{"interstitials", interstitials}}));
        startRun();
        startClient(allowed("id 1"));
        settle();
        advance(100);  // the creative: an interstitial is only shown and reported with it
        // The sink holds a pointer to this fixture, so TearDown has to take it off before the
        // fixture is gone.
        engine::Trace::setSink([this](const json& line) {
            if (line["kind"] == "link") links.push_back(line["url"]);
        });
        for (const char* type : {OrValo::MOREAPPS_CLICKED, OrValo::INTERSTITIAL_CLICKED, OrValo::INTERSTITIAL_DISPLAYED,
                                 OrValo::MOREAPPS_DISMISSED})
            OrValo::DISPACHER.addEventListener(type, [this](engine::Event& e) {
                // Each event is kept with the last link opened before it, which makes the order of
                // the two visible. A bare "moreAppsClicked" means that no store had been opened
                // when the listener ran.
                events.push_back(e.type() + (links.empty() ? "" : " after " + links.back()));
            });
    }
    void TearDown() override { engine::Trace::setSink(nullptr); }

    std::vector<std::string> links;
    std::vector<std::string> events;
};

TEST_F(Reports, EveryReportHasItsExactAddress) {
    const std::string device = "&device_id=id%201";
    OrValo::showMoreGamesApp(*root);
    // Index 1 is the second game, the one whose campaign_id is the text "12", so the click has to
    // report campaign 12 and game 2.
    OrValo::moreGames()->choose(1);
    OrValo::showInterstitialAds(*root);
    OrValo::interstitialAds()->click();
    OrValo::getCampaign();
    // Several games go into one report as campaign_game pairs joined by an escaped comma: 3 with 4
    // and 5 with 6 give 3_4%2C5_6. The single game below uses id_campaign and game_id instead, and
    // its "03" is sent as 3.
    OrValo::sendBannerImpression(json{{"games", {{{"campaign_id", 3}, {"game_id", "4"}}, {{"campaign_id", 5}, {"game_id", 6}}}}});
    OrValo::sendBannerGameImpression(json{{"campaign_id", "03"}, {"game_id", 4}});
    settle();

    struct Expected {
        const char* route;
        std::string query;
    };
    const std::vector<Expected> expected = {
        {"sendData/moreappsImpression", "&id_campaigns=10_1%2C12_2&master_id=77" + device},
        {"sendData/moreappsClick", "&id_campaign=12&game_id=2&master_id=77" + device},
        {"sendData/interstitialImpression",
         "&id_campaign=007&master_id=77&interstitial_creative_id=c%261&game_id=9&key=" + std::string(KEY) + device + "&age=7"},
        {"sendData/interstitialClick",
         "&id_campaign=007&master_id=77&interstitial_creative_id=c%261&game_id=9&key=" + std::string(KEY) + device},
        {"campaign/view", "&key=" + std::string(KEY) + "&installed_games=" + KEY + "&age=7"},
    };
    // The size is asserted before the address is read, so a report that is absent or sent twice
    // stops the test with its route named.
    for (const auto& e : expected) {
        auto got = sent(e.route);
        ASSERT_EQ(got.size(), 1u) << e.route;
        EXPECT_EQ(got[0], api() + e.route + e.query);
    }
    auto impressions = sent("sendData/impression");  // in the order they arrived
    // Two requests to one route may arrive in either order, so they are sorted before comparing.
    // "id_campaign=" sorts ahead of "id_campaigns=" because = comes before s.
    std::sort(impressions.begin(), impressions.end());
    EXPECT_EQ(impressions, (std::vector<std::string>{
                               api() + "sendData/impression&id_campaign=3&master_id=77" + device + "&game_id=4",
                               api() + "sendData/impression&id_campaigns=3_4%2C5_6&master_id=77" + device}));
}

// The text "8" and the number 31 have to look alike in the body. The campaign's number travels as
// creative_id, and the parameters are in the body, not in the address.
TEST_F(Reports, TheBannerClickIsAFormPostWithWholeNumbers) {
    OrValo::sendBannerClick(json{{"game_id", "8"}, {"campaign_id", 31}});
    settle();
    auto received = server.received();
    auto post = std::find_if(received.begin(), received.end(), [](const auto& r) { return r.method == "POST"; });
    ASSERT_NE(post, received.end());
    EXPECT_EQ(post->target, api() + "sendData/click");
    EXPECT_EQ(post->body, "id_game=8&device_id=id%201&creative_id=31&master_id=77");
}

TEST_F(Reports, ClicksTellTheGameFirstThenOpenTheStoreThenReport) {
    OrValo::showMoreGamesApp(*root);
    OrValo::moreGames()->choose(0);
    OrValo::showInterstitialAds(*root);
    OrValo::interstitialAds()->click();
    settle();
    // Both interstitial events carry the link of game1, the one opened by the earlier choice. The
    // click's own store link is therefore not yet open when its event is heard.
    EXPECT_EQ(events, (std::vector<std::string>{"moreAppsClicked", "interstitialDisplayed after market://details?id=game1",
                                                "interstitialClicked after market://details?id=game1"}));
    EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=game1", "https://store.example/app?id=9"}));
}

// The answer to the impression carries the next interstitial. It replaces the data held, so game 9
// gives way to game 2, but it is not drawn until something is shown again.
TEST_F(Reports, TheImpressionAnswerWaitsForTheNextShowing) {
    json next = {{"games", {{{"campaign_id", 1}, {"game_id", 2}, {"interstitial_creative_id", 3}}}}};
    answer("sendData/interstitialImpression", json{{"result", "ok"}, {"interstitials", next}});
    OrValo::showInterstitialAds(*root);
    settle();
    EXPECT_EQ((*OrValo::interstitialAds()->DATA())["games"][0]["game_id"], 2);
    EXPECT_FALSE(OrValo::interstitialAds()->drawn());
}

TEST_F(Reports, OnlyStoreAndWebLinksOpen) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme decides, and its case does not matter, as HTTPS shows. An empty address is
    // refused like an unknown scheme.
    for (const auto& c : std::vector<Case>{{"market://details?id=a", true}, {"itms-apps://itunes.example/app/1", true},
                                           {"HTTPS://store.example/x", true}, {"http://store.example/x", true},
                                           {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
                                           {"intent://x#Intent;end", false}, {"", false}}) {
        links.clear();
        EXPECT_EQ(OrValo::openStoreLink(c.url), c.opens) << c.url;
        EXPECT_EQ(links.size(), c.opens ? 1u : 0u) << c.url;
    }
}

// The counter listens on the same stage that gets the keys, so it stays at 0 only if the client
// stops the event before it reaches later listeners.
TEST_F(Reports, BackAndMenuCloseAnOpenPanelAndGoNoFurther) {
    int later = 0;
    host.stage().addEventListener(engine::KeyEvent::KEY_DOWN, [&](engine::Event&) { ++later; });
    auto press = [&](engine::Key key) {
        engine::KeyEvent e(engine::KeyEvent::KEY_DOWN, key);
        host.stage().dispatchEvent(e);
        return e.isDefaultPrevented();
    };
    OrValo::showMoreGamesApp(*root);
    EXPECT_TRUE(press(engine::Key::Back));
    EXPECT_FALSE(OrValo::moreGames()->isOpen());
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(press(engine::Key::Back));  // closed: the leave dialog's turn, default still prevented
    EXPECT_EQ(later, 1);

    OrValo::showMoreGamesApp(*root);
    // Menu closes the panel and is stopped as Back is, but its default action is left alone.
    EXPECT_FALSE(press(engine::Key::Menu));
    EXPECT_FALSE(OrValo::moreGames()->isOpen());
    EXPECT_EQ(later, 1);
    press(engine::Key::Search);
    EXPECT_EQ(later, 2);
    // One dismissal for Back and one for Menu; the Back pressed while the panel was closed adds
    // none.
    EXPECT_EQ(std::count(events.begin(), events.end(), "moreAppsDismissed"), 2);
}

TEST_F(Reports, ApplicationNoticesSetTheBackgroundFlag) {
    host.deactivate();
    host.step();
    EXPECT_TRUE(OrValo::inBackground());
    host.activate();
    host.step();
    EXPECT_FALSE(OrValo::inBackground());
}

// The service answers with the keys of the games in the removed package. KEY is the one entry on
// the installed list, as the installed_games parameter in the tests above shows, so the list ends
// up empty.
TEST_F(Reports, ARemovedPackageTakesItsGamesOffTheInstalledList) {
    answer("sendData/packageRemove", json{{"keys", {KEY}}});
    EXPECT_EQ(plugin->removePackage("com.example.gone"), "");
    settle();
    ASSERT_EQ(sent("sendData/packageRemove").size(), 1u);
    EXPECT_EQ(sent("sendData/packageRemove")[0], api() + "sendData/packageRemove&package_id=com.example.gone");
    EXPECT_EQ(OrValo::installedGames()->istalledGames(), "");
}

}  // namespace
