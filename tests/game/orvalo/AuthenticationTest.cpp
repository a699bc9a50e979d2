/*
 * Runs the promotion client against prepared answers and checks the authentication request it
 * sends, what it keeps between runs, and how it reacts to good, bad and absent answers. A test
 * begins a run, sets any answer it needs, starts the client with the consent facts and lets the
 * traffic settle before reading the sent URLs or the client's state. Stored data outlives a run,
 * which lets a second run show the effect of the first. Repeat requests need more than six seconds
 * to pass, so the tests advance the clock before they report a network change.
 */
#include "PromoFixture.h"

#include "game/orvalo/StorageInstalledGames.h"
#include "game/orvalo/utils/Data.h"

using game::orvalo::ConsentFacts;
using game::orvalo::OrValo;
using nlohmann::json;

namespace {

// One start of the client and the query it must produce. The consent facts hold, in order, whether
// there is a consent gate, whether advertising is allowed, the advertising id and the age;
// installedStore tells whether the installed-games object exists afterwards.
struct AuthCase {
    const char* name;
    ConsentFacts facts;
    bool plugin;
    bool secondRun;
    std::string query;  // after "getAuth/index"
    bool installedStore;
};

class AuthenticationUrl : public PromoFixture, public ::testing::WithParamInterface<AuthCase> {};

TEST_P(AuthenticationUrl, CarriesTheInstallFlagDeviceIdAndAge) {
    const auto& c = GetParam();
    // A complete earlier run leaves its data behind, so the run under test is no longer an install
    // and must send install=false.
    if (c.secondRun) {
        startRun({.plugin = c.plugin});
        startClient(c.facts);
        settle();
    }
    startRun({.plugin = c.plugin});
    startClient(c.facts);
    settle();
    auto auths = sent("getAuth/index");
    // Requests of both runs are counted together, so the one under test is the last of two.
    ASSERT_EQ(auths.size(), c.secondRun ? 2u : 1u);
    // The whole URL is compared, so a change in the order of the parameters fails as well as a
    // change in their values.
    EXPECT_EQ(auths.back(), api() + "getAuth/index" + c.query);
    EXPECT_EQ(OrValo::installedGames() != nullptr, c.installedStore);
}

const std::string K = std::string("&key=") + PromoFixture::KEY;

// The age is -1 when advertising is refused or no gate exists, and 0 when it is allowed but no age
// was given. A refusal sends udid=null even though the facts carry an id. With no gate the id
// comes from the plugin, and with no plugin either there is neither an id nor an installed-games
// object. In the last case the id contains "&age=99", which must arrive encoded or it would read
// as a second age parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthenticationUrl,
    ::testing::Values(
        AuthCase{"FirstRunAllowed", {true, true, "ad-id-1", "7"}, true, false,
                 K + "&install=true&udid=ad-id-1&instantiate=true&installed_games=null&age=7", true},
        AuthCase{"SecondRun", {true, true, "ad-id-1", "7"}, true, true,
                 K + "&install=false&udid=ad-id-1&instantiate=true&installed_games=null&age=7", true},
        AuthCase{"Refused", {true, false, "ad-id-1", "7"}, true, false,
                 K + "&install=true&udid=null&instantiate=true&installed_games=null&age=-1", false},
        AuthCase{"AllowedWithoutAge", {true, true, "ad-id-1", std::nullopt}, true, false,
                 K + "&install=true&udid=ad-id-1&instantiate=true&installed_games=null&age=0", true},
        AuthCase{"NoGateUsesThePluginId", {false, false, "", std::nullopt}, true, false,
                 K + "&install=true&udid=vendor-id-1&instantiate=true&installed_games=null&age=-1", true},
        AuthCase{"NoGateNoPlugin", {false, false, "", std::nullopt}, false, false,
                 K + "&install=true&udid=null&instantiate=true&installed_games=null&age=-1", false},
        AuthCase{"IdIsEncoded", {true, true, "a&age=99 b", "7"}, true, false,
                 K + "&install=true&udid=a%26age%3D99%20b&instantiate=true&installed_games=null&age=7", true}),
    [](const auto& info) { return std::string(info.param.name); });

class Authentication : public PromoFixture {};

// The first request goes out before the installed list is available and says null. By the second,
// this game's key has been added after the one already stored, with the comma between them encoded
// as %2C.
TEST_F(Authentication, TheSecondRequestOfARunCarriesTheInstalledGames) {
    startRun();
    services->storage().store("orvaloinstalledList").set("list", "other0000000000000000000000000001");
    startClient(allowed());
    settle();
    advance(7000);
    services->network().notifyChange();
    settle();
    auto auths = sent("getAuth/index");
    ASSERT_EQ(auths.size(), 2u);
    EXPECT_NE(auths[0].find("&installed_games=null&"), std::string::npos);
    EXPECT_NE(auths[1].find(std::string("&installed_games=other0000000000000000000000000001%2C") + KEY + "&"),
              std::string::npos)
        << auths[1];
}

// The store's synced writes are kept off the start's frame: made a few ticks later, or at once
// when a request needs the list before then.
TEST_F(Authentication, TheInstalledGamesStoreIsMadeAfterTheStartOrWhenARequestNeedsIt) {
    const char* file = "orvaloinstalledList/installedGames.str";
    startRun();
    startClient(allowed());
    EXPECT_FALSE(services->folders().exists(engine::Folder::App, file));
    // Turns milliseconds into ticks at 30 a second. The division rounds down, so one more tick
    // makes sure the delay has passed: 500 ms would give 15 + 1 = 16 ticks.
    host.step(OrValo::INSTALLED_AFTER_MS * 30 / 1000 + 1);
    EXPECT_TRUE(services->folders().exists(engine::Folder::App, file));
    EXPECT_EQ(services->storage().store("orvaloinstalledList").get("list"), nlohmann::json(KEY));

    // Wipes what the first half left in the folders and the shared store, so that the file and key
    // found below can only come from the second run.
    for (auto folder : {engine::Folder::App, engine::Folder::Documents, engine::Folder::Home})
        services->folders().remove(folder, "orvaloinstalledList");
    services->storage().store("orvaloinstalledList").clear();
    services->storage().store("orvaloinstalledList").flush();
    startRun();
    startClient(allowed());
    // Asked for before a single tick has passed, so the delayed creation can't have happened yet
    // and the campaign request itself has to bring the list into being.
    OrValo::getCampaign();
    settle();
    auto campaigns = sent("campaign/view");
    ASSERT_EQ(campaigns.size(), 1u);
    EXPECT_NE(campaigns[0].find(std::string("&installed_games=") + KEY + "&"), std::string::npos) << campaigns[0];
    EXPECT_NE(sent("getAuth/index").back().find("&installed_games=null&"), std::string::npos);
    EXPECT_TRUE(services->folders().exists(engine::Folder::App, file));
}

// Two requests are provoked here, because in an allowed run it is the second that carries the
// list; after a refusal that one must still say null and nothing may be written.
TEST_F(Authentication, RefusedAdvertisingNeverTouchesTheInstalledGamesList) {
    startRun();
    startClient(refused());
    settle();
    advance(7000);
    services->network().notifyChange();
    settle();
    for (const auto& url : sent("getAuth/index")) EXPECT_NE(url.find("&installed_games=null&"), std::string::npos);
    EXPECT_FALSE(services->storage().store("orvaloinstalledList").has("list"));
    EXPECT_FALSE(services->folders().exists(engine::Folder::App, "orvaloinstalledList/installedGames.str"));
}

// Changes reported at 0 and 2 seconds fall inside the window opened by the first request and send
// nothing; the one at 7 seconds is past it and sends the second.
TEST_F(Authentication, NetworkChangesAreThrottledToOneRequestPerSixSeconds) {
    startRun();
    startClient(allowed());
    settle();
    services->network().notifyChange();  // at once: still inside the 6 s
    advance(2000);
    services->network().notifyChange();
    settle();
    EXPECT_EQ(sent("getAuth/index").size(), 1u);
    advance(5000);  // 7 s after the first request
    services->network().notifyChange();
    settle();
    EXPECT_EQ(sent("getAuth/index").size(), 2u);
    EXPECT_TRUE(log.contains("[NTWORK EVENT]:"));
}

TEST_F(Authentication, InitByEventOnEveryFrameStartsTheClientOnce) {
    startRun();
    OrValo::setConsentSource([] { return allowed(); });
    OrValo::init(*root, KEY);
    // init only prepares the client; it is initByEvent that starts it, and calling that again on
    // later frames has no further effect.
    EXPECT_FALSE(OrValo::initialised());
    for (int i = 0; i < 30; ++i) {
        OrValo::initByEvent();
        host.step();
    }
    settle();
    EXPECT_EQ(sent("getAuth/index").size(), 1u);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "\t\t+++INIT [v3.7]"), 1);
    OrValo::initWithData(KEY);
    EXPECT_EQ(OrValo::testEventText(), "[OrValo] already initiated");
}

TEST_F(Authentication, TheDeviceIdIsStoredOnTheFirstRunAndFollowsTheConsent) {
    startRun();
    startClient(allowed("first-id"));
    settle();
    EXPECT_EQ(game::orvalo::Data::load("UDID"), "first-id");
    EXPECT_TRUE(log.contains("Orvalo DEVICE ID: first-id"));
    EXPECT_TRUE(log.contains("Registered Device"));
    // The new run keeps the stored id of the first, so the checks below show that a refusal
    // replaces it instead of leaving "first-id" in place.
    startRun();
    startClient(refused());
    settle();
    EXPECT_EQ(game::orvalo::Data::load("UDID"), "");
    EXPECT_EQ(OrValo::deviceId(), std::nullopt);
}

TEST_F(Authentication, ASuccessfulAnswerFillsTheListsAndSettings) {
    startRun();
    json interstitials = {{"games", {{{"campaign_id", "4"}, {"game_id", 9}, {"interstitial_creative_id", 3}}}},
                          {"frame_template", json::object()}};
    // Set before the client starts, as its first request goes out during the start. The extra
    // fields are merged with the games list, and each is read back below through its own accessor.
    answer("getAuth/index", auth(gamesList(3), {{"interstitials", interstitials},
                                                {"banners", {{"total", 1}, {"games", {{{"game_id", 1}, {"campaign_id", 2}}}}}},
                                                {"banner_version", 1}, {"banner_align", -1}, {"image_h", "h.png"}}));
    startClient(allowed());
    settle();
    EXPECT_EQ(OrValo::masterId(), 77);
    EXPECT_EQ(OrValo::authState(), 1);
    EXPECT_EQ(OrValo::listState(), 1);
    EXPECT_TRUE(OrValo::moreGamesEnable());
    // One entry for each of the three games in the answer, joined by commas.
    EXPECT_EQ(OrValo::impressionList(), "10_1,10_2,10_3");
    EXPECT_EQ(OrValo::bannerVersion(), 1);
    EXPECT_EQ(OrValo::bannerAlign(), -1);
    EXPECT_EQ(OrValo::nextBannerData()["total"], 1);
    EXPECT_EQ(OrValo::authAnswer()["image_h"], "h.png");
    ASSERT_TRUE(OrValo::interstitialAds()->DATA());
    advance(6000);  // the throttle opens again whatever the answer was
    // The state is 1 after a good answer and -1 after a failed one; 0 means a new request may be
    // sent.
    EXPECT_EQ(OrValo::authState(), 0);
}

// The last field is only a fragment of the expected line, since a parser's message goes on with
// details that the test doesn't fix.
struct BadAnswer {
    const char* name;
    std::string body;
    std::string logged;
};

class BadAuthenticationAnswer : public PromoFixture, public ::testing::WithParamInterface<BadAnswer> {};

// Whatever comes back, the client keeps what its caches gave it and says why in one line.
TEST_P(BadAuthenticationAnswer, KeepsTheCachedListAndLogsWhy) {
    startRun();
    // A good answer in the first run fills the caches that the second run has to fall back on.
    answer("getAuth/index", auth(gamesList(2)));
    startClient(allowed());
    settle();
    advance(2000);  // the icons, and with them the info files
    ASSERT_TRUE(OrValo::moreGamesEnable());

    startRun();
    std::string body = GetParam().body;
    // Given as a function returning raw text, because some of the bodies are not JSON and couldn't
    // be passed as a JSON value.
    answer("getAuth/index", [body](const auto&) { return body; });
    startClient(allowed());
    settle();
    EXPECT_TRUE(OrValo::moreGamesEnable());
    EXPECT_EQ(OrValo::moreGames()->viewList().size(), 2u);
    EXPECT_NE(OrValo::testEventText().find(GetParam().logged), std::string::npos) << OrValo::testEventText();
}

// The bodies fail at different depths: some don't parse, others parse but don't report success,
// and the last reports success with text where the games list belongs. An array has no success
// field, so it gets the same line as an explicit false.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAuthenticationAnswer,
    ::testing::Values(BadAnswer{"NotJson", "<html>busy</html>", "[OrValo] [json.exception.parse_error"},
                      BadAnswer{"Empty", "", "[OrValo] [json.exception.parse_error"},
                      BadAnswer{"SuccessFalse", R"({"success":false,"master_id":5})",
                                "[OrValo] Cant't load the OrValo API. Put a correct game key."},
                      BadAnswer{"WrongShape", R"([1,2,3])", "[OrValo] Cant't load the OrValo API. Put a correct game key."},
                      BadAnswer{"ListOfWrongShape", R"({"success":true,"moreapps":"none"})", "[getAuth]:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Authentication, AnAnswerWithNoGamesClosesAnOpenPanel) {
    startRun();
    answer("getAuth/index", auth(gamesList(2)));
    startClient(allowed());
    settle();
    int dismissed = 0;
    OrValo::DISPACHER.addEventListener(OrValo::MOREAPPS_DISMISSED, [&](engine::Event&) { ++dismissed; });
    OrValo::showMoreGamesApp(*root);
    ASSERT_TRUE(OrValo::moreGames()->isOpen());

    answer("getAuth/index", auth(gamesList(0)));
    // Just past the six-second throttle; any earlier, the network change would send no request and
    // the panel would never see the empty list.
    advance(6100);
    services->network().notifyChange();
    settle();
    EXPECT_FALSE(OrValo::moreGames()->isOpen());
    EXPECT_FALSE(OrValo::moreGamesEnable());
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(log.contains("[OrValo] more-games panel closed, the service has no games for it now"));
}

TEST_F(Authentication, TheServiceDownLeavesTheGameRunningWithOneLogLine) {
    startRun();
    // Points the client at a local port where no service is expected to listen, so the request
    // fails by itself. It has to come before the start, which sends the first request.
    OrValo::configure("http://127.0.0.1:1/promo/");
    startClient(allowed());
    settle();
    EXPECT_EQ(OrValo::authState(), -1);
    EXPECT_NE(OrValo::testEventText().find("[OrValo] "), std::string::npos);
    EXPECT_FALSE(OrValo::moreGamesEnable());
}

}  // namespace
