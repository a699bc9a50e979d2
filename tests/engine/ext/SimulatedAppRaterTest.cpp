/*
 * Checks when the simulated app rater decides to ask for a rating, what its dialog does on the
 * stage and which store page it leads to. start() plays the part of an application launch: it
 * opens the store file in the test's folder, builds a rater for a given date and applies the same
 * settings. Calling it again with another date continues from the stored counts, so tests can move
 * through days without waiting. Notices from all raters of a test collect in one list, and the
 * dialog is found on the shared stage by its name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/ext/SimulatedAppRater.h"
#include "TestHost.h"
#include "engine/services/Storage.h"

using engine::AppRater;
using engine::SimulatedAppRater;
using nlohmann::json;

namespace {

// Fills in the profile: "supported" and "store" keep the caller's value or get a default, while
// "today" is overwritten by the argument in either case.
json device(const std::string& today, json rater = json::object()) {
    rater["supported"] = rater.value("supported", true);
    rater["store"] = rater.value("store", "google");
    rater["today"] = today;
    return {{"applicationId", "com.example.nails"}, {"rater", rater}};
}

// The game's settings: launches 2, no days, a day's reminder, one event.
void configure(AppRater& r) {
    // Without automatic prompts the dialog appears only when a test calls showRatingDialog().
    r.setAutoPrompt(false);
    r.setLaunchesUntilPrompt(2);
    // A negative number switches the waiting days off, so the conditions can be met on the day of
    // the first launch.
    r.setDaysUntilPrompt(-1);
    r.setTimeBeforeReminding(1);
    r.setSignificantEventsUntilPrompt(1);
    // The order counts: the first text is the title, which the dialog shows in its card.title
    // field.
    r.setTexts({"Rate us", "Do you like it?", "Rate now", "Not now", "Never"});
}

class Rater : public ::testing::Test {
protected:
    // A rater on this test's stage whose store is in this test's folder, on the given day.
    std::unique_ptr<SimulatedAppRater> start(const std::string& today, json rater = json::object()) {
        // Each start opens the same file anew, and earlier storages stay open until the fixture
        // goes. The rater is given a plain pointer to its store, so the storage has to outlive it.
        auto& storage = storages.emplace_back(std::make_unique<engine::Storage>(folder / "stores.sqlite"));
        auto r = std::make_unique<SimulatedAppRater>(device(today, rater), host.runtime().stagePtr(),
                                                     &storage->store(SimulatedAppRater::STORE));
        configure(*r);
        // Takes the application id from the profile built by device().
        r->fetchApplicationId();
        for (const char* type : {AppRater::RATE_SELECTED, AppRater::LATER_SELECTED, AppRater::NEVER_SELECTED,
                                 AppRater::DIALOG_DISPLAYED})
            r->addEventListener(type, [this](engine::Event& e) { notices.push_back(e.type()); });
        return r;
    }
    // Null when no dialog is up, which the tests use to see that it has gone.
    std::shared_ptr<engine::DisplayObject> dialog() { return host.stage().getChildByName("raterDialog"); }

    // Declared first so that it is destroyed last, after the storages that have their file in it.
    TempFolder folder;
    engine::TestHost host;
    std::vector<std::unique_ptr<engine::Storage>> storages;  // one per start, as a new run opens it
    std::vector<std::string> notices;
};

}  // namespace

TEST_F(Rater, CountsLaunchesAndEventsAcrossRunsInItsOwnStore) {
    {
        // The inner block destroys the first rater before the second starts, so the second can
        // know the counts only from the store.
        auto run1 = start("2026-12-25");
        run1->appLaunched();
        run1->userDidSignificantEvent();
        EXPECT_FALSE(run1->ratingConditionsHaveBeenMet()) << "one launch of two";
    }
    auto run2 = start("2026-12-25");
    EXPECT_FALSE(run2->ratingConditionsHaveBeenMet());
    // Together with the first run this is the second launch, and the one event needed was also
    // counted there.
    run2->appLaunched();
    EXPECT_TRUE(run2->ratingConditionsHaveBeenMet());
}

// One way to answer the dialog, the notice it must raise, and whether the conditions count as met
// right afterwards and on the following day.
struct AnswerCase {
    const char* word;
    const char* notice;
    bool metAgainSameDay;
    bool metAgainNextDay;
};

class RaterAnswer : public Rater, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RaterAnswer, DecidesWhetherThePromptComesBack) {
    const AnswerCase& c = GetParam();
    {
        auto r = start("2026-12-25");
        r->appLaunched();
        // Two launches and one event are exactly what configure() asks for, so the conditions hold
        // before the answer and any change comes from the answer.
        r->appLaunched();
        r->userDidSignificantEvent();
        ASSERT_TRUE(r->ratingConditionsHaveBeenMet());
        r->showRatingDialog();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(r->answer({c.word}), "");
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(notices, (std::vector<std::string>{AppRater::DIALOG_DISPLAYED, c.notice}));
        EXPECT_EQ(r->ratingConditionsHaveBeenMet(), c.metAgainSameDay);
    }
    // Only the date differs; no launch or event is added. After "later" the one-day reminder has
    // run out and the prompt is due again, whereas "now" and "never" rule it out for good.
    auto nextDay = start("2026-12-26");
    EXPECT_EQ(nextDay->ratingConditionsHaveBeenMet(), c.metAgainNextDay);
}

// The word becomes part of the test's name, so it must be unique among the cases and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, RaterAnswer,
                         ::testing::Values(AnswerCase{"now", AppRater::RATE_SELECTED, false, false},
                                           AnswerCase{"later", AppRater::LATER_SELECTED, false, true},
                                           AnswerCase{"never", AppRater::NEVER_SELECTED, false, false}),
                         [](const auto& info) { return std::string(info.param.word); });

TEST_F(Rater, WaitsTheDaysSinceTheFirstLaunchWhenAskedTo) {
    {
        auto r = start("2026-12-25");
        // Replaces the -1 set by configure(), so that launches and events alone are no longer
        // enough.
        r->setDaysUntilPrompt(3);
        r->appLaunched();
        r->appLaunched();
        r->userDidSignificantEvent();
        EXPECT_FALSE(r->ratingConditionsHaveBeenMet());
    }
    auto later = start("2026-12-28");
    // Needed again because start() ran configure(), which put back -1; without it the check would
    // pass on any date. From the 25th to the 28th is exactly three days.
    later->setDaysUntilPrompt(3);
    EXPECT_TRUE(later->ratingConditionsHaveBeenMet());
}

TEST_F(Rater, DialogStaysOnTopAndItsButtonsAnswer) {
    auto r = start("2026-12-25");
    r->showRatingDialog();
    r->showRatingDialog();  // one dialog at a time
    EXPECT_EQ(host.stage().numChildren(), 1);
    host.stage().addChild(std::make_shared<engine::Shape>());  // the game puts something on top
    host.step();
    EXPECT_EQ(host.stage().getChildAt(host.stage().numChildren() - 1), dialog());
    auto never = std::dynamic_pointer_cast<engine::Container>(dialog())->getChildByPath("card.rater_never");
    ASSERT_NE(never, nullptr);
    // The bounds are asked for in stage coordinates, because the tap is given in those, and the
    // middle of the box is sure to hit the button.
    auto box = never->getBounds(&host.stage());
    host.tap(box.x + box.width / 2, box.y + box.height / 2);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(notices.back(), AppRater::NEVER_SELECTED);
}

TEST_F(Rater, TheDialogShowsTheTextsLastGivenEachTimeItComes) {
    auto r = start("2026-12-25");
    // Needs the dialog to be up, since the result of the cast is used without a check.
    auto title = [&] {
        auto field = std::dynamic_pointer_cast<engine::TextField>(
            std::dynamic_pointer_cast<engine::Container>(dialog())->getChildByPath("card.title"));
        return field ? field->text() : std::string("(no title)");
    };
    r->setTexts({"Rate it", "Do you like it?", "Rate now", "Not now", "Never"});
    r->showRatingDialog();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(title(), "Rate it");
    // The dialog has to be answered before the next show, because a show while one is up adds
    // nothing.
    EXPECT_TRUE(r->answer({"later"}).empty());
    r->setTexts({"Rate again", "Still like it?", "Rate now", "Not now", "Never"});
    r->showRatingDialog();
    EXPECT_EQ(title(), "Rate again");
    EXPECT_TRUE(r->answer({"later"}).empty());
    r->showRatingDialog();  // made on the spot this time
    EXPECT_EQ(title(), "Rate again");
    EXPECT_EQ(host.stage().numChildren(), 1);
}

TEST_F(Rater, BackCancelsTheDialogAsLaterAndGoesNoFurther) {
    auto r = start("2026-12-25");
    int gameSawBack = 0;
    // Registered before the dialog exists, and still it must not hear the key while the dialog is
    // up.
    host.stage().addEventListener(engine::KeyEvent::KEY_DOWN, [&](engine::Event&) { ++gameSawBack; });
    r->showRatingDialog();
    // key() returns false when the key was dealt with and the platform should not act on it, and
    // true when it is left to the platform.
    EXPECT_FALSE(host.stage().key(engine::Key::Back)) << "the platform does not leave the application";
    EXPECT_EQ(gameSawBack, 0);
    EXPECT_EQ(notices.back(), AppRater::LATER_SELECTED);
    EXPECT_TRUE(host.stage().key(engine::Key::Back));  // no dialog: the key is the game's again
    EXPECT_EQ(gameSawBack, 1);
}

TEST_F(Rater, ScriptAnswersNeedADialogAndAKnownWord) {
    auto r = start("2026-12-25");
    EXPECT_EQ(r->answer({"later"}), "no rating dialog is up");
    r->showRatingDialog();
    // An unknown word and a missing word are both refused with a message.
    EXPECT_NE(r->answer({"soon"}), "");
    EXPECT_NE(r->answer({}), "");
    EXPECT_NE(dialog(), nullptr) << "a bad answer leaves the dialog up";
}

TEST_F(Rater, UnsupportedRaterCountsNothingAndShowsNothing) {
    auto r = start("2026-12-25", {{"supported", false}});
    // Five of each is well above the settings, so only the missing support can keep the conditions
    // unmet.
    for (int i = 0; i < 5; ++i) r->appLaunched(), r->userDidSignificantEvent();
    EXPECT_FALSE(r->ratingConditionsHaveBeenMet());
    r->showRatingDialog();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(Rater, InAppReviewOnlyWhereThePlatformOffersIt) {
    auto without = start("2026-12-25");
    EXPECT_FALSE(without->isInAppReviewAvailable());
    auto with = start("2026-12-25", {{"inAppReview", true}});
    EXPECT_TRUE(with->isInAppReviewAvailable());
    with->appLaunched();
    with->appLaunched();
    with->userDidSignificantEvent();
    // Launches and events satisfy the settings by now; it is the request itself that makes the
    // conditions unmet again.
    with->requestInAppReview();
    EXPECT_FALSE(with->ratingConditionsHaveBeenMet()) << "the platform waits before offering it again";
}

TEST(RaterStore, InstallingStoreGivesTheStorePage) {
    struct Case { const char* store; AppRater::Store expected; AppRater::Family family; const char* url; };
    engine::TestHost host;
    // The store name decides the link where it is known. For "none" and "sideload" the family
    // given with the id decides: iOS leads to the App Store link, Android to the market link.
    for (const Case& c : {Case{"google", AppRater::Store::GooglePlay, AppRater::Family::Android, "market://details?id=app.id"},
                          Case{"amazon", AppRater::Store::Amazon, AppRater::Family::Android, "amzn://apps/android?p=app.id"},
                          Case{"apple", AppRater::Store::AppStore, AppRater::Family::Ios, "itms-apps://itunes.apple.com/app/idapp.id"},
                          Case{"none", AppRater::Store::Unknown, AppRater::Family::Ios, "itms-apps://itunes.apple.com/app/idapp.id"},
                          Case{"sideload", AppRater::Store::Other, AppRater::Family::Android, "market://details?id=app.id"}}) {
        // No store is passed, since this test counts nothing. The profile is written out here
        // because device() would add an application id.
        SimulatedAppRater r({{"rater", {{"supported", true}, {"store", c.store}}}}, host.runtime().stagePtr(), nullptr);
        r.setApplicationId("app.id", c.family);
        r.fetchApplicationId();  // the profile has none: the id set stays
        EXPECT_EQ(r.installingStore(), c.expected) << c.store;
        EXPECT_EQ(r.storeUrl(), c.url) << c.store;
    }
}
