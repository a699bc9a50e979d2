/*
 * Runs the start gate from init to the end of the consent popups, with a fake consent server and a
 * stepped host in place of network and time. A session first waits for the advertising identifier
 * or for its absence, then the loader starts (logged as "initRoot") and asks for the popup script,
 * and a script that reaches goto=game closes the popups and opens the gate. Storage, log and
 * extensions belong to the fixture and outlast a session, so tests that loop over cases reset what
 * the next case would otherwise inherit, and take a fresh server each time.
 */
#include "GateFixture.h"

#include <stdexcept>

#include "engine/events/Event.h"
#include "game/privacy/AdId.h"
#include "game/privacy/CtrlEU.h"

using game::BootUp;
using game::privacy::AdId;

namespace {

// Ends the popups at once with the given values.
std::string endingScript(const std::string& values) {
    // The values land inside a quoted onStart list ahead of goto=game, so they must contain no
    // single quote and must end with a semicolon. "int_agree=1;" becomes onStart:'int_agree=1;
    // goto=game;', which sets the value before the popups close.
    return "btnMainConsent.scaleX:'0', onStart:'" + values + " goto=game;'";
}

}  // namespace

TEST_F(GateTest, OnlyInitMakesTheGateAndTheAdvertisingId) {
    GateSession session(host, server);
    try {
        BootUp::instance();
        // FAIL returns from the test rather than throwing, so the catch below does not swallow it.
        FAIL() << "instance before init";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Call init method first");
    }
    try {
        BootUp gate;
        FAIL() << "a gate made without init";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Instantiate with init() first");
    }
    try {
        AdId adId;
        FAIL() << "an AdId made without init";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Instantiate with init() first");
    }
    BootUp& gate = session.start();
    EXPECT_EQ(&BootUp::instance(), &gate);
    // A second init hands back the gate that already exists.
    EXPECT_EQ(BootUp::init().get(), &gate);
    EXPECT_EQ(BootUp::STAGE_WIDTH, 1280);
    EXPECT_EQ(BootUp::STAGE_HEIGHT, 768);
}

// Without an identifier the event fires inside init, yet the loader starts a tick later.
TEST_F(GateTest, WithoutAnIdentifierTheLoaderStartsOnTheNextTick) {
    for (bool provided : {false, true}) {
        SCOPED_TRACE(provided ? "extension not supported" : "no extension");
        // Clearing the extensions and the log keeps the first case from answering for the second:
        // "initRoot" from an earlier round would break the check made before the step.
        platform.services().extensions().clear();
        if (provided) provideAdId({{"supported", false}});
        log.clear();
        FakeConsentServer fresh;
        GateSession session(host, fresh);
        BootUp& gate = session.start();
        EXPECT_TRUE(log.contains("IDFA not supported"));
        EXPECT_FALSE(log.contains("initRoot"));
        EXPECT_FALSE(gate.advertiserId());
        host.step();
        EXPECT_TRUE(log.contains("initRoot"));
        EXPECT_EQ(fresh.urls("consent.php").size(), 1u);
    }
}

TEST_F(GateTest, TheIdentifierArrivesAfterTheExtensionsDelay) {
    provideAdId({{"supported", true}, {"id", "ad-1234"}, {"limitTracking", false}, {"delayMs", 200}});
    GateSession session(host, server);
    BootUp& gate = session.start();
    EXPECT_TRUE(log.contains("IDFA is supported"));
    // The identifier is due after 200 / (1000 / 30) = 6 ticks; the upper bound of 8 leaves room
    // for the loader to start afterwards.
    int ticks = stepUntilLogged("initRoot");
    EXPECT_GE(ticks, 6);  // 200 ms at 30 ticks a second
    EXPECT_LE(ticks, 8);
    EXPECT_TRUE(log.contains("identifier: ad-1234"));
    EXPECT_EQ(gate.advertiserId().value_or(""), "ad-1234");
}

TEST_F(GateTest, AnExtensionThatNeverAnswersDoesNotHoldTheStart) {
    // An hour is 108000 ticks at 30 a second, far beyond the 200 allowed below, so the loader can
    // only start because the wait for the identifier has its own limit.
    provideAdId({{"supported", true}, {"id", "x"}, {"delayMs", 3600000}});
    GateSession session(host, server);
    BootUp& gate = session.start();
    EXPECT_GT(stepUntilLogged("initRoot", 200), 0);
    EXPECT_FALSE(gate.advertiserId());
}

// A stored agreement of any value passes the gate in the tick the loader starts; only 1 skips
// the consent server.
TEST_F(GateTest, StoredAgreementPassesTheGateAtOnce) {
    for (int agree : {0, 1}) {
        SCOPED_TRACE("int_agree " + std::to_string(agree));
        platform.services().storage().store("orvEU").clear();  // a first start for each case
        FakeConsentServer first;
        {
            // The first session lives in an inner block so that it is gone before the second
            // starts, since the gate is reached through one shared instance. What the second start
            // finds comes from the orvEU store, written when the first popups ended.
            GateSession session(host, first);
            session.start();
            host.step(2);
            ASSERT_EQ(first.answer("consent.php?&", endingScript("int_agree=" + std::to_string(agree) + "; int_iba=1;")), 1);
            ASSERT_TRUE(BootUp::instance().isInit());
        }
        FakeConsentServer second;
        GateSession session(host, second);
        BootUp& gate = session.start();
        host.step();
        EXPECT_TRUE(gate.isInit()) << "passed in the tick of the loader's start";
        // With int_agree 0 the gate is open already, yet the script is still requested; with 1
        // there is no request.
        EXPECT_EQ(second.urls("consent.php?&application_id").size(), agree == 1 ? 0u : 1u);
    }
}

TEST_F(GateTest, LimitedAdTrackingForcesInterestAdvertsOff) {
    provideAdId({{"supported", true}, {"id", "ad-1"}, {"limitTracking", true}, {"delayMs", 0}});
    GateSession session(host, server);
    BootUp& gate = session.start();
    stepUntilLogged("initRoot");
    // The script asks for interest adverts and also sets int_callback to 1, so that a report is
    // owed when the popups end.
    server.answer("consent.php?&", endingScript("int_iba=1; int_agree=1; int_callback=1;"));
    EXPECT_TRUE(log.contains("force int_iba to 0 values because trackingEnable is false in BootUp"));
    EXPECT_FALSE(gate.isIBA());
    EXPECT_TRUE(log.contains("int_iba: 0"));
    // Reports begin with "consent.php?int" and script requests with "consent.php?&", which is how
    // the two are told apart on one server.
    auto reports = server.urls("consent.php?int");
    ASSERT_EQ(reports.size(), 1u);
    // The value in the report is the forced 0 and not the script's 1, so the forcing has to happen
    // before the report is built.
    EXPECT_NE(reports[0].find("int_iba=0"), std::string::npos) << reports[0];
}

TEST_F(GateTest, InterestAdvertsFollowTheStoreOnlyAfterThePopupsClose) {
    struct Case {
        const char* values;
        bool isIBA;
    };
    // Only the value 1 counts as consent: null and 2 both read as false.
    for (Case c : {Case{"int_iba=1;", true}, Case{"int_iba=0;", false}, Case{"int_iba=null;", false},
                   Case{"int_iba=2;", false}}) {
        SCOPED_TRACE(c.values);
        FakeConsentServer fresh;
        platform.services().storage().store("orvEU").clear();
        GateSession session(host, fresh);
        BootUp& gate = session.start();
        host.step(2);
        EXPECT_TRUE(gate.isIBA()) << "true until the popups first close";
        EXPECT_FALSE(gate.isInit());
        fresh.answer("consent.php?&", endingScript(c.values));
        EXPECT_EQ(gate.isIBA(), c.isIBA);
        EXPECT_TRUE(gate.isInit());
    }
}

TEST_F(GateTest, ConsentAcquireComesBeforeIsInit) {
    GateSession session(host, server);
    BootUp& gate = session.start();
    std::vector<bool> seen;
    // Notes what isInit() says at the moment of each event. The first event comes while the gate
    // is still closed, so a listener must not rely on isInit() there; at the second end of the
    // popups it is already true.
    struct Listener {
        BootUp* gate;
        std::vector<bool>* seen;
        void on(engine::Event&) { seen->push_back(gate->isInit()); }
    } listener{&gate, &seen};
    gate.addEventListener(BootUp::CONSENT_ACQUIRE, &listener, &Listener::on);
    host.step(2);
    server.answer("consent.php?&", endingScript("int_agree=1;"));
    game::privacy::CtrlEU::INS()->gotoPopup("game");  // the popups end a second time
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The listener is a local that is destroyed before the session, so it is taken off the gate
    // while both still exist.
    gate.removeEventListener(BootUp::CONSENT_ACQUIRE, &listener, &Listener::on);
}

TEST_F(GateTest, TheViewsReadTheStoreAtEveryCall) {
    GateSession session(host, server);
    BootUp& gate = session.start();
    EXPECT_FALSE(gate.isCoppa());
    EXPECT_EQ(gate.getContentRating(), "");
    host.step(2);
    server.answer("consent.php",
                  endingScript("int_coppa=1; int_coppa_eu=1; str_content_rating=str_G; int_age=7;"));
    EXPECT_TRUE(gate.isCoppa());
    EXPECT_TRUE(gate.isCoppaEU());
    EXPECT_EQ(gate.getContentRating(), "G");
    // Changing the values behind the gate's back shows that it keeps no copy: the next call sees
    // 0, and an unset rating reads as empty text.
    session.loader().setGlobalValue("int_coppa", 0);
    session.loader().setGlobalValue("str_content_rating", nullptr);
    EXPECT_FALSE(gate.isCoppa());
    EXPECT_EQ(gate.getContentRating(), "");
}

// The log block: the line of 54 "=" and the first ten consent values in their order.
TEST_F(GateTest, TheLogBlockListsTheConsentValues) {
    GateSession session(host, server);
    session.start();
    host.step(2);
    server.answer("consent.php?&", endingScript("int_iba=1; int_age=9; str_country=str_SE;"));
    const auto& lines = log.lines();
    // The search runs backwards to find the last separator line, and base() of that reverse
    // iterator is the line just after it, where the block starts. The last block is the one wanted
    // because the values can be logged more than once.
    auto last = std::find(lines.rbegin(), lines.rend(), std::string(54, '='));
    ASSERT_NE(last, lines.rend());
    std::vector<std::string> block(last.base(), lines.end());
    // The slice below takes ten lines, so a shorter block has to stop the test here.
    ASSERT_GE(block.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(block.begin(), block.begin() + 10),
              (std::vector<std::string>{"int_iba: 1", "int_age: 9", "str_country: SE", "int_agree: null",
                                        "int_coppa: null", "int_coppa_eu: null", "int_parental_check: null",
                                        "int_callback: 1", "int_btn_consent: null", "str_content_rating: null"}));
}

TEST_F(GateTest, ChildSafeTreatsAnUnknownAgeAsAChild) {
    provideAdId({{"supported", true}, {"id", "ad-9"}, {"delayMs", 0}});
    struct Case {
        const char* values;
        bool coppa, iba, hasId;
    };
    // With the child-safe flag on, an unset age reads as a child and turns off both interest
    // adverts and the identifier, despite int_iba=1. Age 30 allows both. Age 8 with int_coppa=1
    // keeps isIBA() true, but the identifier is still withheld.
    for (Case c : {Case{"int_iba=1; int_age=null;", true, false, false}, Case{"int_iba=1; int_age=30;", false, true, true},
                   Case{"int_iba=1; int_age=8; int_coppa=1;", true, true, false}}) {
        SCOPED_TRACE(c.values);
        FakeConsentServer fresh;
        platform.services().storage().store("orvEU").clear();
        provideAdId({{"supported", true}, {"id", "ad-9"}, {"delayMs", 0}});
        GateSession session(host, fresh, true);
        BootUp& gate = session.start();
        stepUntilLogged("initRoot");
        host.step();
        fresh.answer("consent.php?&", endingScript(c.values));
        EXPECT_EQ(gate.isCoppa(), c.coppa);
        EXPECT_EQ(gate.isIBA(), c.iba);
        EXPECT_EQ(gate.advertiserId().has_value(), c.hasId);
    }
}
