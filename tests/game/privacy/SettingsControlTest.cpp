/*
 * Drives the settings control and the cookie bar on a simulated host with a scripted consent
 * server. The control is added to a host clip inside a two-frame container, after the session has
 * started, its consent request has failed and the loader has been configured. Its corner, menu
 * frame and position are then read back, and taps and frame changes are played on it. The bar
 * instead depends on the server's answer together with a stored agreement and the loader's DEBUG
 * value.
 */
#include "GateFixture.h"

#include "engine/display/Stage.h"
#include "engine/services/Services.h"
#include "game/privacy/BtnConfig.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrefixedTextFile.h"
#include "game/privacy/PrivacyBottomBar.h"

using game::privacy::BtnConfig;
using game::privacy::PrivacyPolicy;

// Quarters run clockwise from the top left, split at 640 and 384. A point exactly on a dividing
// line counts as left or upper, so (640, 384) is in quarter 1, while (1200, 700) is beyond both
// lines and in 3.
TEST(SettingsControlQuarter, FollowsTheStagePoint) {
    struct Case {
        double x, y;
        int quarter;
    };
    for (Case c : {Case{100, 100, 1}, Case{1200, 100, 2}, Case{1200, 700, 3}, Case{100, 700, 4}, Case{640, 100, 1},
                   Case{100, 384, 1}, Case{640, 384, 1}}) {
        EXPECT_EQ(BtnConfig::quarterOf(c.x, c.y, 1280, 768), c.quarter) << c.x << "," << c.y;
    }
}

class SettingsControl : public GateTest {
protected:
    // A container clip of two frames holding a host clip at (x, y), as a screen holds
    // privacyTxtMc; the consent loader set up as the gate sets it.
    void place(double x, double y, bool consentShown, bool magnet = true) {
        // This destroys the session of an earlier placement before building the new one, so the
        // loader taken below belongs to this placement alone.
        session.emplace(host, server);
        session->start();
        host.step(2);
        server.fail("consent.php?&");
        PrivacyPolicy& loader = session->loader();
        loader.btnConfigMagnetCorner = magnet;
        // The consent button's scale tells the control whether consent is on offer: in the same
        // corner, 0 leads to menu frame 5 and 1 to frame 6.
        loader.btnMainConsent()->setScaleX(consentShown ? 1 : 0);
        container = std::make_shared<engine::Clip>();
        auto timeline = std::make_shared<engine::Timeline>();
        // The second frame gives a test somewhere to move to. The container is stopped on the
        // first, since playing on would itself count as a change of frame.
        timeline->totalFrames = 2;
        container->setTimeline(timeline);
        container->stop();
        hostClip = std::make_shared<engine::Clip>();
        hostClip->setPosition(x, y);
        container->addChild(hostClip);
        host.stage().addChild(container);
        control = BtnConfig::addTo(*hostClip);
    }
    // Table tests also call this between rows, and the null check covers a test that placed
    // nothing. The container leaves the stage while the session still exists.
    void TearDown() override {
        if (container) container->removeFromParent();
        session.reset();
    }

    std::optional<GateSession> session;
    std::shared_ptr<engine::Clip> container;
    std::shared_ptr<engine::Clip> hostClip;
    std::shared_ptr<BtnConfig> control;
};

TEST_F(SettingsControl, TakesItsCornerAndMenuFrame) {
    struct Case {
        double x, y;
        bool consent;
        int quarter, frame;
    };
    // Each quarter has two menu frames, without and with consent: 2 x quarter - 1, plus 1 for
    // consent. Quarter 3 thus gives 5 or 6, and quarter 2 with consent gives 4.
    for (Case c : {Case{1190, 690, false, 3, 5}, Case{1190, 690, true, 3, 6}, Case{90, 80, false, 1, 1},
                   Case{1100, 50, true, 2, 4}, Case{50, 600, false, 4, 7}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        place(c.x, c.y, c.consent);
        EXPECT_EQ(control->quarter(), c.quarter);
        EXPECT_EQ(control->menu()->currentFrame(), c.frame);
        EXPECT_EQ(hostClip->scaleX(), 0.75);
        // Pushed into the corner: its origin bw + m and bh + m from the corner's two edges.
        double m = -12 - 10;
        // Half sizes are cut to whole pixels. A toggle 121 wide would give bw 60 and an origin 38
        // from the side edge: x is 38 in quarters 1 and 4, and 1242 in 2 and 3.
        double bw = std::trunc(control->toggle()->width() / 2), bh = std::trunc(control->toggle()->height() / 2);
        engine::Point origin = control->localToGlobal({0, 0});
        EXPECT_NEAR(origin.x, c.quarter == 1 || c.quarter == 4 ? bw + m : 1280 - (bw + m), 1e-6);
        EXPECT_NEAR(origin.y, c.quarter <= 2 ? bh + m : 768 - (bh + m), 1e-6);
        // The menu holds the loader's own button, the same object and not a copy.
        EXPECT_EQ(control->menu()->getChild<engine::Container>("btnPrv")->getChildAt(0),
                  session->loader().btnMainPrivacy());
        // The next placement only replaces the pointers, so the old container would otherwise stay
        // on the stage.
        TearDown();
    }
}

TEST_F(SettingsControl, WithoutTheMagnetKeepsItsPlaceInsideTheStage) {
    place(600, 300, false, false);
    engine::Point origin = control->localToGlobal({0, 0});
    EXPECT_NEAR(origin.x, 600, 1e-6);
    EXPECT_NEAR(origin.y, 300, 1e-6);
}

TEST_F(SettingsControl, LeavesWhenItsContainerChangesFrame) {
    place(1190, 690, false);
    host.step();
    ASSERT_TRUE(hostClip->parent());
    EXPECT_EQ(container->getChildIndex(*hostClip), container->numChildren() - 1) << "above the other children";
    container->gotoAndStop(2);
    host.step();
    EXPECT_FALSE(hostClip->parent());
}

TEST_F(SettingsControl, TheGearFoldsTheMenu) {
    place(1190, 690, false);
    ASSERT_FALSE(control->menu()->visible());
    // The point is taken once and used for both taps, so opening the menu must not move the gear.
    engine::Point gear = control->toggle()->localToGlobal({0, 0});
    host.tap(gear.x, gear.y);
    EXPECT_TRUE(control->menu()->visible());
    EXPECT_EQ(control->toggle()->currentFrame(), 2);
    host.tap(gear.x, gear.y);
    EXPECT_FALSE(control->menu()->visible());
    EXPECT_EQ(control->toggle()->currentFrame(), 1);
}

class CookieBar : public GateTest {};

TEST_F(CookieBar, ShowsWhenTheServerSaysSo) {
    struct Case {
        std::string answer;
        bool agreed;
        int debug;
        bool shown;
    };
    const std::string yes = R"({"ans": true, "text_msg": "We keep your answers.", "learn_more_msg": "Read more",
                               "learn_more_link": "https://consent.test/more", "okay_button_msg": "Fine"})";
    // The bar shows for a true answer without a stored agreement, and DEBUG 1 overrides both
    // conditions. It does not override the need for a JSON object: the array in the last row shows
    // nothing.
    for (const Case& c : std::vector<Case>{{yes, false, 0, true},
                                           {R"({"ans": false})", false, 0, false},
                                           {R"({"ans": false})", false, 1, true},
                                           {yes, true, 0, false},
                                           {yes, true, 1, true},
                                           {"<html>portal</html>", false, 0, false},
                                           {"[1, 2]", false, 1, false}}) {
        SCOPED_TRACE(c.answer + (c.agreed ? " agreed" : "") + " DEBUG " + std::to_string(c.debug));
        auto& folders = platform.services().folders();
        // The rows share one application folder, so an agreement written by an earlier row has to
        // go first.
        folders.remove(engine::Folder::App, PrivacyPolicy::AGREE_FILE);
        if (c.agreed) game::privacy::PrefixedTextFile::write(folders, engine::Folder::App, PrivacyPolicy::AGREE_FILE, "1");
        // A new server for each row keeps the request count below at exactly one.
        FakeConsentServer fresh;
        GateSession session(host, fresh);
        PrivacyPolicy& loader = session.loader();
        loader.DEBUG = c.debug;
        loader.EUzone(*session.root, 180);
        ASSERT_EQ(fresh.urls("cookie.privacy.php").size(), 1u);
        fresh.answer("cookie.privacy.php", c.answer);
        EXPECT_EQ(loader.bar()->stage() != nullptr, c.shown);
        if (c.shown && c.answer == yes) {
            EXPECT_EQ(loader.bar()->linkAddress(), "https://consent.test/more");
            EXPECT_EQ(loader.bar()->barHeight(), 180);
        }
        loader.hideBar();
    }
}

TEST_F(CookieBar, OkStoresTheAgreementAndHidesTheBar) {
    GateSession session(host, server);
    PrivacyPolicy& loader = session.loader();
    loader.DEBUG = 1;
    loader.EUzone(*session.root);
    server.answer("cookie.privacy.php", R"({"ans": true})");
    auto* bar = loader.bar();
    ASSERT_TRUE(bar->stage());
    // No height was passed to EUzone here, so the bar takes 150.
    EXPECT_EQ(bar->barHeight(), 150);
    auto ok = bar->getChildByName("btnOk");
    engine::Point at = ok->localToGlobal({0, 0});
    host.tap(at.x, at.y);
    EXPECT_FALSE(bar->stage());
    EXPECT_FALSE(loader.show_EUbar);
    // The stored "1" is the same record that keeps the bar away in the agreed rows of the table
    // above.
    EXPECT_EQ(game::privacy::PrefixedTextFile::read(platform.services().folders(), engine::Folder::App,
                                                    PrivacyPolicy::AGREE_FILE),
              "1");
}
