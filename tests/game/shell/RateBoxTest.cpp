/*
 * Tests the rating prompt from two sides. The RateBox tests build a RateBoxExample directly on a
 * bare host stage and hand it a RecordingRater, then read back what the box told the rater and
 * what it logged. The RatingOnTheStartScreen tests provide the same kind of rater as a platform
 * extension and let the root scene make the box, so they cover the wiring and the order of calls
 * on each entry to the start screen. In both, the rater's list of calls is the main evidence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ext/SimulatedAppRater.h"
#include "TestHost.h"
#include "engine/library/ClassRegistry.h"
#include "engine/util/Log.h"
#include "game/TestPlatform.h"
#include "game/app/GameEntry.h"
#include "game/app/RateBoxExample.h"
#include "game/app/RootScene.h"
#include "game/localization/LocalizationDictionary.h"
#include "game/GameFixture.h"
#include "game/shell/RecordingRater.h"

using engine::AppRater;
using game::RateBoxExample;

namespace {

// Appended to both table texts; the entry before it ends in a line break, so it stands on a line
// of its own.
const std::string END = "// end of document DO NOT REMOVE THAT LINE\r\n";

// A Danish table without the later label and with an empty message, over an English reserve
// that has neither the message nor the never label.
struct Tables {
    // IDS_TR_RATE_US and IDS_TR_RATE_NOW stand in both tables with different words, so a test can
    // tell which table won. The Danish "ærligt" starts with a letter that takes two bytes in
    // UTF-8, so capitalising a single byte would not give "Ærligt".
    Tables() {
        danish.reserveDictionary("IDS_TR_RATE_US=Rate us\r\nIDS_TR_RATE_NOW=Rate now\r\nIDS_TR_NOT_NOW=not now\r\n" + END);
        danish.parseAndFillDic("IDS_TR_RATE_US=bedøm os\r\nIDS_TR_RATE_AND_COMMENT=\r\nIDS_TR_RATE_NOW=ærligt nu\r\n" +
                                END);
    }
    game::loc::LocalizationDictionary danish;
};

}  // namespace

class RateBox : public ::testing::Test {
protected:
    // The boxes are locals of the tests and so are destroyed before these members, whose addresses
    // they were given.
    engine::TestHost host;
    RecordingRater rater;
    engine::LogCapture log;
};

TEST_F(RateBox, TextsComeFromTheTableThenItsReserveThenTheDefaultsWithACapitalFirstLetter) {
    Tables tables;
    RateBoxExample::Params params;
    params.message = "rate it if you like it";  // a default used for an empty text is capitalised too
    RateBoxExample box(host.stage(), &rater, &tables.danish, params);
    EXPECT_EQ(box.Title, "Bedøm os");
    EXPECT_EQ(box.Message, "Rate it if you like it");
    EXPECT_EQ(box.LabelRate, "Ærligt nu");
    EXPECT_EQ(box.AskMeLater, "Not now");          // from the English reserve
    EXPECT_EQ(box.NeverAskAgain, "Don't ask again");  // missing everywhere: the default
    // The rater receives the finished texts, after lookup and capitalising, not the raw
    // parameters.
    EXPECT_EQ(rater.texts.title, "Bedøm os");
    EXPECT_EQ(rater.texts.later, "Not now");
}

// A null table also switches off the capitalising: "rate us" keeps its small r, and the label
// nobody set shows its default, "Rate Now".
TEST_F(RateBox, WithoutTheGameTableTheParametersStandUnchanged) {
    RateBoxExample::Params params;
    params.title = "rate us";
    RateBoxExample box(host.stage(), &rater, nullptr, params);
    EXPECT_EQ(box.Title, "rate us");
    EXPECT_EQ(box.LabelRate, "Rate Now");
}

TEST_F(RateBox, ConfiguresTheRaterOnceWithTheStoreFamilyAndThresholds) {
    struct Case { AppRater::Store store; AppRater::Family family; };
    // Unknown is expected to give the Ios family while Other gives Android, so the two are not
    // interchangeable.
    for (Case c : {Case{AppRater::Store::GooglePlay, AppRater::Family::Android}, Case{AppRater::Store::Amazon, AppRater::Family::Android},
                   Case{AppRater::Store::AppStore, AppRater::Family::Ios}, Case{AppRater::Store::Unknown, AppRater::Family::Ios},
                   Case{AppRater::Store::Other, AppRater::Family::Android}}) {
        // A fresh rater for each store, so that its values and its list of calls start from the
        // recorder's defaults.
        RecordingRater r;
        r.store = c.store;
        RateBoxExample box(host.stage(), &r, nullptr);
        EXPECT_EQ(r.family, c.family) << int(c.store);
        EXPECT_FALSE(r.autoPrompt);
        EXPECT_EQ(r.launches, 2);
        EXPECT_EQ(r.days, -1);
        EXPECT_EQ(r.reminding, 1);
        EXPECT_EQ(r.events, 1);
        // Comparing the whole list also shows that each of these three calls is made just once.
        EXPECT_EQ(r.calls, (std::vector<std::string>{"id", "fetch id", "launched"})) << "the id is set before it is fetched";
    }
}

TEST_F(RateBox, ReportsALaunchOnStartAndOnEveryReturnToTheForeground) {
    RateBoxExample box(host.stage(), &rater, nullptr);
    host.deactivate();
    host.activate();
    host.step();
    // This activation has no deactivation before it and still counts: one launch from the
    // constructor and two activations make three.
    host.activate();
    host.step();
    EXPECT_EQ(rater.uses(), (std::vector<std::string>{"launched", "launched", "launched"}));
}

TEST_F(RateBox, AsksForTheInAppReviewWhereThereIsOneElseForTheDialog) {
    RateBoxExample box(host.stage(), &rater, nullptr);
    box.showRatingDialog();
    // Changed after the box was made, so the second request shows that availability is asked for
    // at the time of showing, not remembered from construction.
    rater.inAppReview = true;
    box.showRatingDialog();
    EXPECT_EQ(rater.uses(), (std::vector<std::string>{"launched", "dialog", "review"}));
    EXPECT_TRUE(log.contains("[RateBox] Showing dialog..."));
}

TEST_F(RateBox, LogsTheRatersNotices) {
    RateBoxExample box(host.stage(), &rater, nullptr);
    struct Case { const char* type; const char* line; };
    for (Case c : {Case{AppRater::RATE_SELECTED, "[RateBox] User did rate!"}, Case{AppRater::LATER_SELECTED, "[RateBox] user declined to rate."},
                   Case{AppRater::NEVER_SELECTED, "[RateBox] user will never rate!"}, Case{AppRater::DIALOG_DISPLAYED, "[RateBox] Prompt is showing"}}) {
        // Emptied each round, so that the comparison below can demand exactly one line for the
        // notice.
        log.clear();
        rater.notify(c.type);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    }
    box.incrementEventCounter();
    EXPECT_EQ(log.lines().back(), "[RateBox] incremented event count.");
}

TEST_F(RateBox, WithoutASupportedRaterItStaysInert) {
    rater.supported = false;
    // An unsupported rater and a null one must act alike. The casts give both list entries one
    // type, without which the loop's list could not be deduced.
    for (AppRater* r : {static_cast<AppRater*>(&rater), static_cast<AppRater*>(nullptr)}) {
        log.clear();
        RateBoxExample box(host.stage(), r, nullptr);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"[RateBox] RateBox is not supported on this platform (not android or ios!)"});
        // Even a rater whose conditions are met gets no say: the box must still answer false.
        rater.met = true;
        EXPECT_FALSE(box.areRatingConditionsMet());
        box.showRatingDialog();
        box.incrementEventCounter();
        host.activate();
        host.step();
    }
    // Checked after both rounds: uses() would also hold a "met?", so the rater was not even asked
    // about its conditions.
    EXPECT_EQ(rater.uses(), std::vector<std::string>{});
}

// The root scene of a device with adverts, where the rating prompt is made.
class RootSceneWithAdverts : public game::RootScene {
public:
    bool advertsSupported() const override { return true; }
};

class RatingOnTheStartScreen : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        rater = std::make_shared<RecordingRater>();
        platform.services().extensions().provide<AppRater>(rater);
        // Takes the real scene's registered name, and must do so before startRoot, which makes the
        // root scene. The rater above has to be provided by then too.
        engine::ClassRegistry::add("RootScene", [] { return std::make_shared<RootSceneWithAdverts>(); });
        root = startRoot<game::RootScene>();
        ASSERT_NE(root, nullptr);
    }
    // The class registry is shared by the whole test program, so the replacement would otherwise
    // stay in place for tests that run later in the same process.
    void TearDown() override {
        GameFixture::TearDown();
        game::registerClasses();  // the real root scene again
    }
    std::shared_ptr<RecordingRater> rater;
};

TEST_F(RatingOnTheStartScreen, TestsTheConditionsBeforeCountingEachEntrysEvent) {
    ASSERT_GT(stepUntilLabel("start", 400), 0);
    ASSERT_NE(root->rateBox, nullptr);
    EXPECT_EQ(rater->uses(), (std::vector<std::string>{"launched", "met?", "event"}));
    // On the second entry the conditions hold, so "dialog" falls between "met?" and "event". An
    // entry's own event therefore comes too late to influence that entry's test.
    rater->met = true;
    root->showScreen("game2");
    host.step();
    root->showScreen("start");
    host.step();
    EXPECT_EQ(rater->uses(), (std::vector<std::string>{"launched", "met?", "event", "met?", "dialog", "event"}));
    EXPECT_EQ(root->countPlay, 2);
}

TEST_F(RatingOnTheStartScreen, TextsComeFromTheGamesSharedTable) {
    ASSERT_GT(stepUntilLabel("start", 400), 0);
    EXPECT_EQ(rater->texts.title, "Rate us");
    EXPECT_EQ(rater->texts.never, "Don't ask again");
    EXPECT_EQ(rater->applicationId, "") << "none on Android";
}
