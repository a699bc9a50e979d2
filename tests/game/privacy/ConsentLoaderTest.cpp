/*
 * Covers the request for the popup script and what the gate does with each kind of reply. The
 * loader asks on its first tick and then counts ticks: a usable script in time shows its popup, a
 * failed request brings the default script at once, and an unusable reply leaves the wait running
 * until the default script ends it. The default script opens the gate, while the one-popup script
 * used here keeps it closed, so isInit() and the popup name tell which of the two was applied.
 */
#include "GateFixture.h"

#include "game/privacy/CtrlEU.h"

using game::BootUp;
using game::privacy::ConsentServer;
using game::privacy::PrivacyPolicy;

namespace {

// A script with one popup: the gate waits on it.
const std::string kPopupScript =
    "btnMainConsent.scaleX:'0', onStart:'tr=str_hello;' popup_group:{ popup_first:{ ctrl_wait:{ x:'0' } } }";

}  // namespace

// Needs no gate or session, only a game context and the shared server object.
TEST(ConsentServerAddresses, EveryRequestHasItsExactAddress) {
    game::GameContext context;
    ConsentServer& server = ConsentServer::INS();
    server.setBaseUrl("https://consent.example/v1/");
    EXPECT_EQ(server.popupScriptUrl("com.glintora.nails", "AND"),
              "https://consent.example/v1/consent.php?&application_id=com.glintora.nails&os=AND");
    // Encoding works on UTF-8 bytes, so the single letter é becomes the two escapes %C3%A9, and a
    // space becomes %20 rather than a plus sign.
    EXPECT_EQ(server.popupScriptUrl("a b&c=d/é", "I S"),
              "https://consent.example/v1/consent.php?&application_id=a%20b%26c%3Dd%2F%C3%A9&os=I%20S");
    EXPECT_EQ(server.privacyPageUrl(), "https://consent.example/v1/privacy.mobile.html");
    EXPECT_EQ(server.cookieCheckUrl(), "https://consent.example/v1/cookie.privacy.php");
    // The pairs keep the order given, and a "null" is sent as that word instead of being dropped.
    EXPECT_EQ(server.reportUrl({{"int_iba", "1"}, {"str_country", "Åland & co"}, {"int_age", "null"}}),
              "https://consent.example/v1/consent.php?int_iba=1&str_country=%C3%85land%20%26%20co&int_age=null");
    EXPECT_EQ(server.reportUrl({}), "https://consent.example/v1/consent.php");
    EXPECT_EQ(ConsentServer::encode("AZaz09-._~"), "AZaz09-._~");
    // A refused address also does away with the good one set before it: the server then counts as
    // not configured.
    server.setBaseUrl("file:///etc/");
    EXPECT_FALSE(server.configured()) << "only http and https";
    server.setBaseUrl("ftp://x/");
    EXPECT_FALSE(server.configured());
}

TEST_F(GateTest, TheScriptRequestNamesTheApplicationAndSystem) {
    GateSession session(host, server);
    session.start();
    host.step();
    EXPECT_EQ(server.urls("consent.php"),
              (std::vector<std::string>{std::string(FakeConsentServer::BASE) +
                                        "consent.php?&application_id=com.glintora.nails&os=AND"}));
}

// The server answering when the wait has counted 149, 150 and 151 ticks since the request.
TEST_F(GateTest, TheWaitForTheScriptLastsOneHundredFiftyTicks) {
    // The limit itself still counts as in time, so 149 and 150 show the popup and 151 comes too
    // late.
    for (int tick : {149, 150, 151}) {
        SCOPED_TRACE("answer at tick " + std::to_string(tick));
        platform.services().storage().store("orvEU").clear();
        log.clear();
        FakeConsentServer fresh;
        GateSession session(host, fresh);
        BootUp& gate = session.start();
        host.step();  // the loader starts and asks
        host.step(tick);
        fresh.answer("consent.php?&", kPopupScript);
        // For the answer at 149 these ticks would carry the count to 152, past the limit, so they
        // show that a script in time ends the wait.
        host.step(3);
        bool inTime = tick <= PrivacyPolicy::POPUP_REQUST_DELAY;
        EXPECT_EQ(log.contains("loadDefaultGlobVar()"), !inTime);
        EXPECT_EQ(log.contains("SEVER_STRING_LOADED"), inTime);
        EXPECT_EQ(gate.isInit(), !inTime) << "the popup holds the gate; the default script passes it";
        EXPECT_EQ(game::privacy::CtrlEU::INS()->currentPopupName(), inTime ? "popup_first" : "");
    }
}

TEST_F(GateTest, TheDefaultScriptIsAppliedOnce) {
    GateSession session(host, server);
    BootUp& gate = session.start();
    // 200 ticks go well past the limit of 150, so the default script has been applied before
    // either reply below arrives.
    host.step(200);
    EXPECT_TRUE(gate.isInit());
    server.fail("consent.php?&");         // an error after the time-out
    server.answer("consent.php?&", kPopupScript);  // and a late script
    EXPECT_EQ(count("loadDefaultGlobVar()"), 1);
    EXPECT_EQ(game::privacy::CtrlEU::INS()->currentPopupName(), "");
    EXPECT_EQ(session.value("int_iba").integer(), 1);
    EXPECT_EQ(session.value("int_coppa_eu").integer(), 0);
}

TEST_F(GateTest, TheServerDownGivesTheDefaultScriptAndAnUncheckedReport) {
    GateSession session(host, server);
    BootUp& gate = session.start();
    host.step();
    // A failed request does not wait out the 150 ticks: the gate is open with no further step.
    server.fail("consent.php?&");
    EXPECT_TRUE(log.contains("ERROR [PrivacyPolice] loadPopupData: " + std::string(FakeConsentServer::BASE)));
    EXPECT_TRUE(gate.isInit());
    EXPECT_EQ(count("loadDefaultGlobVar()"), 1);
    auto reports = server.urls("consent.php?int");
    ASSERT_EQ(reports.size(), 1u) << "reported although int_callback is 0";
    EXPECT_NE(reports[0].find("int_callback=0"), std::string::npos);
    EXPECT_EQ(reports[0].find("int_from_menu"), std::string::npos);
}

// Answers that are no popup script: one line says why, and the default script follows the wait.
TEST_F(GateTest, AnswersThatAreNoScriptWaitForTheDefault) {
    // In order: an empty reply, a sign-in page, 5242880 bytes of text, bytes that cannot occur in
    // UTF-8, and words without any script structure.
    for (std::string body : {std::string(), std::string("<!DOCTYPE html><html><body>Sign in to the Wi-Fi</body></html>"),
                             std::string(5 * 1024 * 1024, 'a'), std::string("onStart:'\xFF\xFE'"),
                             std::string("just some words")}) {
        // Thirty characters are enough to name the case and keep the very long body out of the
        // failure message.
        SCOPED_TRACE(body.substr(0, 30));
        platform.services().storage().store("orvEU").clear();
        log.clear();
        FakeConsentServer fresh;
        GateSession session(host, fresh);
        BootUp& gate = session.start();
        host.step();
        fresh.answer("consent.php?&", body);
        EXPECT_EQ(count("is no popup script"), 1);
        // Unlike a failed request, an unusable reply does not open the gate at once; the default
        // script comes only when the wait runs out, on tick 151.
        EXPECT_FALSE(gate.isInit());
        host.step(PrivacyPolicy::POPUP_REQUST_DELAY + 1);
        EXPECT_TRUE(gate.isInit());
        EXPECT_EQ(count("loadDefaultGlobVar()"), 1);
        auto stored = platform.services().storage().store("orvEU").get("defaultSettingsData");
        EXPECT_TRUE(!stored || stored->dump().find("Wi-Fi") == std::string::npos) << "a portal page is never kept";
    }
}

TEST_F(GateTest, DebugPopupsDataReplacesTheAnswer) {
    GateSession session(host, server);
    // The debug text takes effect when the server's answer arrives, so the request must still be
    // answered. It ends the popups with int_age 44, whereas the answer itself would have held the
    // gate closed.
    session.loader().DEBUG_POPUPS_DATA = "btnMainConsent.scaleX:'0', onStart:'int_age=44; goto=game;'";
    BootUp& gate = session.start();
    host.step();
    server.answer("consent.php?&", kPopupScript);
    EXPECT_TRUE(gate.isInit());
    EXPECT_EQ(session.value("int_age").integer(), 44);
}

TEST_F(GateTest, AStoreWithGarbageStartsThePopupsFresh) {
    auto& store = platform.services().storage().store("orvEU");
    // Both entries have the wrong form, a broken text and a bare number. They must count as no
    // stored agreement: the gate stays closed, the script is requested once and its popup opens as
    // on a first start.
    store.set("level", "}}garbage{{");
    store.set("defaultSettingsData", 42);
    GateSession session(host, server);
    BootUp& gate = session.start();
    host.step();
    EXPECT_FALSE(gate.isInit());
    EXPECT_EQ(server.urls("consent.php?&").size(), 1u);
    server.answer("consent.php?&", kPopupScript);
    EXPECT_EQ(game::privacy::CtrlEU::INS()->currentPopupName(), "popup_first");
}
