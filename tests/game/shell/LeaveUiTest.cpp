/*
 * Plays the leave and resume dialog through the real root scene: keys, taps and trips to the
 * background go in, and panels, sound, notices and the banner strip are checked. The scene makes
 * the dialog on its first frame, but the dialog is shown by adding it to the stage and hidden by
 * taking it off. Most behaviour is tested from the start screen, which the fixture waits for.
 * Notices are recorded in the order they arrive, so repeated and absent ones count too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/TextField.h"
#include "engine/events/KeyEvent.h"
#include "engine/library/ClassRegistry.h"
#include "game/app/GameEntry.h"
#include "game/app/LeaveUi.h"
#include "game/app/RootScene.h"
#include "game/GameFixture.h"
#include "game/orvalo/BannerStrip.h"
#include "game/orvalo/OrValo.h"
#include "game/utils/SoundPlayControl.h"

using game::LeaveUi;
using game::RootScene;

namespace {

const std::vector<std::string> kNotices = {LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_LEAVE_OPEN,
                                           LeaveUi::EVENT_RESUME_CLOSE, LeaveUi::EVENT_LEAVE_CLOSE};

}  // namespace

class Leave : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        root = startRoot<RootScene>();
        ASSERT_NE(root, nullptr);
        host.step();  // frame 1 makes the dialog
        dialog = root->leaveui;
        ASSERT_NE(dialog, nullptr);
        // The listeners go on before a test does anything, so the record begins with the first
        // opening.
        for (const std::string& type : kNotices)
            dialog->addEventListener(type, [this](engine::Event& e) { notices.push_back(e.type()); });
    }
    void reachStart() {
        ASSERT_GT(stepUntilLabel("start", 400), 0);
        host.step(70);
    }
    // A tick follows each switch, so frame handlers run once while away and once after the return.
    void toBackgroundAndBack() {
        host.deactivate();
        host.step();
        host.activate();
        host.step();
    }
    bool onStage() const { return dialog->parent() == &const_cast<engine::TestHost&>(host).stage(); }
    // A panel's own visible flag is not enough, because it says nothing about whether the dialog
    // is on the stage.
    bool panelUp(const char* name) const { return onStage() && dialog->getChildByName(name)->visible(); }
    bool musicPlaying() const { return game::SoundPlayControl::music() == "BGM"; }
    // Dispatches a key as the platform does; false when the dialog kept the platform's action.
    bool press(engine::Key key) {
        bool allowed = host.stage().key(key);
        host.step();
        return allowed;
    }

    std::shared_ptr<LeaveUi> dialog;
    std::vector<std::string> notices;
};

TEST_F(Leave, DialogIsSizedFromTheDesignSizeAndCentredWhenShown) {
    EXPECT_DOUBLE_EQ(dialog->dialogWidth(), 1216);   // 95 % of 1280
    EXPECT_DOUBLE_EQ(dialog->dialogHeight(), 729);   // 1216 x 480 / 800, whole part
    EXPECT_DOUBLE_EQ(dialog->getChildByName("leave_ui")->scaleX(), 1216.0 / 800);
    EXPECT_DOUBLE_EQ(dialog->getChildByName("resume_ui")->scaleY(), 729.0 / 480);
    EXPECT_FALSE(onStage());
    EXPECT_EQ(root->getChildByName("leaveui"), nullptr) << "the dialog lives on the stage, not in the scene";
    reachStart();
    press(engine::Key::Menu);
    EXPECT_TRUE(dialog->visible());
    // Centred on the 1280 x 768 stage: (1280 - 1216) / 2 = 32 and (768 - 729) / 2 = 19.5.
    EXPECT_DOUBLE_EQ(dialog->x(), 32);
    EXPECT_DOUBLE_EQ(dialog->y(), 19.5);
    auto shade = dialog->getChildByName("shade")->getBounds(&host.stage());
    // The shade is a child of the dialog, so it must offset the dialog's own position to start at
    // the stage's corner.
    EXPECT_DOUBLE_EQ(shade.x, 0);
    EXPECT_DOUBLE_EQ(shade.y, 0);
}

TEST_F(Leave, GivenSizesKeepTheDesignProportions) {
    struct Case { double width, height, expectedWidth, expectedHeight; };
    // A size of 0 is worked out from the other by the 800 x 480 design: 600 x 480 / 800 = 360, and
    // 240 x 800 / 480 = 400. When both are given they are taken as they stand, even at another
    // ratio.
    for (Case c : {Case{600, 0, 600, 360}, Case{0, 240, 400, 240}, Case{500, 500, 500, 500}}) {
        auto other = library->create<LeaveUi>("LeaveUi");
        other->init(host.stage(), *root, c.width, c.height);
        EXPECT_DOUBLE_EQ(other->dialogWidth(), c.expectedWidth);
        EXPECT_DOUBLE_EQ(other->dialogHeight(), c.expectedHeight);
        EXPECT_DOUBLE_EQ(other->getChildByName("leave_ui")->scaleX(), c.expectedWidth / 800);
        // Each row's dialog shares the stage with the scene's own, so it is released before the
        // next is made.
        other->release();
    }
}

TEST_F(Leave, TextsAreTheTranslatedKeysInTheirCases) {
    auto text = [&](const char* path) {
        return std::dynamic_pointer_cast<engine::TextField>(dialog->getChildByPath(path))->text();
    };
    EXPECT_EQ(text("leave_ui.exit"), "Exit the game?");
    EXPECT_EQ(text("leave_ui.leaveui_yes.yes"), "YES");
    EXPECT_EQ(text("leave_ui.leaveui_no.no"), "NO");
    EXPECT_EQ(text("resume_ui.resume"), "Resume the game?");
    EXPECT_EQ(text("resume_ui.leaveui_yes.ok"), "OK");
}

// Going to the background: whether the resume panel opens, by what was going on.
struct TripCase {
    const char* name;
    std::function<void(RootScene&)> before;  // on the start screen, just before the trip
    bool panel;
    friend void PrintTo(const TripCase& c, std::ostream* os) { *os << c.name; }
};

class LeaveTrip : public Leave, public ::testing::WithParamInterface<TripCase> {};

TEST_P(LeaveTrip, OpensTheResumePanelUnlessExcused) {
    reachStart();
    // The row sets the scene's flags directly, with no real advert or promotion screen, so only
    // the dialog's decision is tested.
    GetParam().before(*root);
    host.deactivate();
    host.step();
    EXPECT_TRUE(dialog->backgroundMode);
    EXPECT_EQ(panelUp("resume_ui"), GetParam().panel);
    EXPECT_EQ(dialog->resumeOn, GetParam().panel);
    // This holds for every row, including the one that set the flag: going to the background uses
    // it up.
    EXPECT_FALSE(root->orvaloInterstitial) << "one trip is excused at most";
    EXPECT_EQ(notices, GetParam().panel ? std::vector<std::string>{LeaveUi::EVENT_RESUME_OPEN} : std::vector<std::string>{});
    host.activate();
    host.step();
    EXPECT_FALSE(dialog->backgroundMode);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Trips, LeaveTrip,
    ::testing::Values(TripCase{"Playing", [](RootScene&) {}, true},
                      TripCase{"DuringAnInterstitial", [](RootScene& r) { r.preloaderActive = 1; }, false},
                      TripCase{"AfterACrossPromotionScreen", [](RootScene& r) { r.orvaloInterstitial = true; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Leave, ACrossPromotionScreenExcusesOnlyTheNextTrip) {
    reachStart();
    root->orvaloInterstitial = true;
    // The first trip spends the flag and opens nothing; the second has no excuse left.
    toBackgroundAndBack();
    EXPECT_FALSE(onStage());
    toBackgroundAndBack();
    EXPECT_TRUE(panelUp("resume_ui"));
}

TEST_F(Leave, ATripDuringThePreloaderOpensNoPanelAndThePreloaderWaitsForTheReturn) {
    host.step(30);
    ASSERT_EQ(root->preloaderActive, 1);
    host.deactivate();
    host.step();
    EXPECT_FALSE(onStage());
    EXPECT_TRUE(dialog->backgroundMode);
    // The whole way to the start screen normally fits in 400 ticks, so a preloader that kept
    // running would have arrived by now.
    host.step(400);
    EXPECT_EQ(rootLabel(), "") << "the preloader waits while the application is away";
    host.activate();
    EXPECT_GT(stepUntilLabel("start", 40), 0);
}

TEST_F(Leave, TheResumePanelStaysAfterTheReturnWithTheSoundOffUntilTapped) {
    reachStart();
    ASSERT_TRUE(musicPlaying());
    host.deactivate();
    host.step();
    EXPECT_FALSE(musicPlaying());
    host.activate();
    // Sixty ticks in the foreground show that the return alone does not bring the music back; that
    // takes the tap.
    host.step(60);
    EXPECT_TRUE(panelUp("resume_ui"));
    EXPECT_TRUE(dialog->resumeOn);
    EXPECT_FALSE(musicPlaying());
    tap("resume_ui.resume");  // anywhere on the panel
    EXPECT_FALSE(onStage());
    EXPECT_FALSE(dialog->resumeOn);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(notices, (std::vector<std::string>{LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_RESUME_CLOSE}));
}

TEST_F(Leave, BackOverTheResumePanelAsksToLeaveInstead) {
    reachStart();
    toBackgroundAndBack();
    ASSERT_TRUE(dialog->resumeOn);
    // False means the key's default action was prevented. The leave panel then takes the resume
    // panel's place, so the two are not up together.
    EXPECT_FALSE(press(engine::Key::Back)) << "the platform must not close the application";
    EXPECT_TRUE(panelUp("leave_ui"));
    EXPECT_FALSE(dialog->getChildByName("resume_ui")->visible());
    EXPECT_FALSE(dialog->resumeOn);
}

TEST_F(Leave, BackTwiceKeepsTheLeavePanelAndNoAnswersOnce) {
    reachStart();
    EXPECT_FALSE(press(engine::Key::Back));
    EXPECT_FALSE(press(engine::Key::Back));
    EXPECT_TRUE(panelUp("leave_ui"));
    EXPECT_TRUE(musicPlaying()) << "asking does not stop the music";
    tap("leaveui_no");
    EXPECT_FALSE(onStage());
    EXPECT_TRUE(musicPlaying());
    // Each press of back announces an opening, even with the panel already up, while the single
    // answer announces one closing.
    EXPECT_EQ(notices, (std::vector<std::string>{LeaveUi::EVENT_LEAVE_OPEN, LeaveUi::EVENT_LEAVE_OPEN,
                                                 LeaveUi::EVENT_LEAVE_CLOSE}));
}

TEST_F(Leave, TheBannerStripSitsInThePanelsTrayWhileTheDialogIsUp) {
    reachStart();
    press(engine::Key::Back);
    const auto& placed = game::orvalo::OrValo::banner().placement();
    // The 800 x 480 design's tray (206, 300, 386 x 148) in a 1216 x 729 dialog; the icons' box is
    // the 780 x 300 strip's, scaled to 386 x 148.
    double w = 1216.0 / 800, h = 729.0 / 480, a = 386.0 / 780, b = 148.0 / 300;
    EXPECT_EQ(placed.type, "horizontal");
    // The placement holds its host weakly, so it has to be locked for the comparison.
    EXPECT_EQ(placed.host.lock(), dialog);
    struct Value { const char* what; double got, expected; };
    // Values inside the strip are scaled twice, by a or b into the tray and then by w or h into
    // the dialog. The thumbnail size follows the horizontal factors: 242 x a x w is about 182.
    for (Value v : {Value{"x", placed.x, 206 * w}, Value{"y", placed.y, 300 * h}, Value{"width", placed.width, 386 * w},
                    Value{"height", placed.height, 148 * h}, Value{"container x", placed.containerX, 20 * a * w},
                    Value{"container y", placed.containerY, 20 * b * h},
                    Value{"container width", placed.containerWidth, 742 * a * w},
                    Value{"container height", placed.containerHeight, 264 * b * h},
                    Value{"thumbnail", placed.thumbSize, 242 * a * w}})
        EXPECT_NEAR(v.got, v.expected, 1e-9) << v.what;
    // The strip has been asked for but need not be showing yet, so closing the dialog has to
    // cancel the request as well.
    EXPECT_TRUE(game::orvalo::OrValo::banner().pending());
    tap("leaveui_no");
    EXPECT_FALSE(game::orvalo::OrValo::banner().pending()) << "the strip goes with the dialog";
    EXPECT_FALSE(game::orvalo::OrValo::banner().shown());
}

TEST_F(Leave, KeysTheCrossPromotionClientTakesFirstNeverReachTheDialog) {
    reachStart();
    // As the client does with its priority-100 listener when back only closed its panel.
    host.stage().addEventListener(engine::KeyEvent::KEY_DOWN, [](engine::Event& e) {
        // The two calls do separate work: the first holds back the platform's action, the second
        // keeps listeners of lower priority on the stage, the dialog's among them, from seeing the
        // key.
        e.preventDefault();
        e.stopImmediatePropagation();
    }, false, 100);
    press(engine::Key::Back);
    EXPECT_FALSE(onStage());
}

TEST_F(Leave, OtherKeysAsTheyShould) {
    reachStart();
    EXPECT_TRUE(press(engine::Key::Search));
    EXPECT_FALSE(onStage());
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(press(engine::Key::Other));
    EXPECT_FALSE(onStage());
    EXPECT_FALSE(musicPlaying()) << "any other key switches the sound off";
    // The key before this silenced the game, so the sound is switched on again before the menu key
    // is tried.
    root->activateSound(true);
    EXPECT_TRUE(press(engine::Key::Menu)) << "menu has no platform action to keep";
    EXPECT_TRUE(panelUp("leave_ui"));
}

TEST_F(Leave, TheApplicationsExitSwitchesTheSoundOff) {
    reachStart();
    // The exit is announced without a tick afterwards, so the sound must stop while the event is
    // being handled.
    host.stage().application(engine::Event::EXITING);
    EXPECT_FALSE(musicPlaying());
}

// The root scene of a device with adverts, whose banner the dialog hides while it is up.
class RootSceneWithAdverts : public RootScene {
public:
    bool advertsSupported() const override { return true; }
};

class LeaveWithAdverts : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // This must follow the base SetUp, which registers the standard root scene under the same
        // name. The symbol then yields the subclass, though the test still holds it as a
        // RootScene.
        engine::ClassRegistry::add("RootScene", [] { return std::make_shared<RootSceneWithAdverts>(); });
        root = startRoot<RootScene>();
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The registry outlives the fixture, so the standard classes are put back for the tests
        // that run later in the same process.
        game::registerClasses();
    }
};

TEST_F(LeaveWithAdverts, TheAdBannerIsHiddenWhileTheDialogIsUp) {
    ASSERT_GT(stepUntilLabel("start", 400), 0);
    host.stage().key(engine::Key::Back);
    // No step is made after the key, so the banner has to be hidden during the key's own dispatch.
    EXPECT_FALSE(root->adMob->bannerVisible());
    tap("leaveui_no");
    EXPECT_TRUE(root->adMob->bannerVisible());
}
