/*
 * Sits between the game and a rater that it uses but does not own. Construction resolves the texts
 * first, then, when the rater is supported, configures it, subscribes to its events and reports
 * the first launch. The pointer rater_ is set only on that path and is the switch the public calls
 * test, so callers need no platform checks. Later stage activations add launches, and the rater
 * itself judges whether its thresholds are met.
 */
#include "game/app/RateBoxExample.h"

#include "engine/text/Utf8.h"
#include "engine/util/Log.h"
#include "game/localization/LocalizationGAMETITLE.h"

namespace game {

using engine::AppRater;
using loc::LocalizationGAMETITLE;

RateBoxExample::RateBoxExample(engine::Stage& stage, AppRater* rater, const loc::LocalizationDictionary* table,
                               Params params) {
    // Runs before the support check, so the five text members are filled even when the object
    // stays inert.
    takeTexts(table, params);
    if (!rater || !rater->isSupported()) {
        log("RateBox is not supported on this platform (not android or ios!)");
        return;
    }
    rater_ = rater;
    configure(params);
    listenToRater();
    // Held weakly, so the destructor can tell whether the stage still exists before unsubscribing
    // from it.
    stage_ = stage.weak_from_this();
    stage.addEventListener(engine::Event::ACTIVATE, this, &RateBoxExample::onActivate);
    rater_->appLaunched();  // the first start is an activation too
}

RateBoxExample::~RateBoxExample() {
    if (auto stage = stage_.lock()) stage->removeEventListener(engine::Event::ACTIVATE, this, &RateBoxExample::onActivate);
    if (rater_) rater_->removeListenersOf(this);
}

void RateBoxExample::log(const std::string& line) { engine::Log::write(LOG_PREFIX + line); }

void RateBoxExample::takeTexts(const loc::LocalizationDictionary* table, const Params& params) {
    // Holds references, so assigning to t.into in the loop writes straight into the matching
    // member.
    struct Text { std::string& into; const char* key; const std::string& fallback; };
    for (const Text& t : {Text{Title, LocalizationGAMETITLE::IDS_TR_RATE_US, params.title},
                          Text{Message, LocalizationGAMETITLE::IDS_TR_RATE_AND_COMMENT, params.message},
                          Text{LabelRate, LocalizationGAMETITLE::IDS_TR_RATE_NOW, params.rateLabel},
                          Text{AskMeLater, LocalizationGAMETITLE::IDS_TR_NOT_NOW, params.laterLabel},
                          Text{NeverAskAgain, LocalizationGAMETITLE::IDS_TR_DO_NOT_ASK_AGAIN, params.neverLabel}}) {
        if (!table) {
            t.into = t.fallback;
            continue;
        }
        // A missing key and an empty entry are treated alike: both take the fallback. Texts on
        // this path also go through firstUpper, unlike those used when there is no table.
        std::string text = table->getTxt(t.key).value_or("");
        t.into = engine::Utf8::firstUpper(text.empty() ? t.fallback : text);
    }
}

void RateBoxExample::configure(const Params& params) {
    AppRater::Store store = rater_->installingStore();
    // An unknown store is handled as iOS; every value other than AppStore and Unknown selects the
    // Android family.
    bool ios = store == AppRater::Store::AppStore || store == AppRater::Store::Unknown;
    rater_->setApplicationId(params.applicationId.value_or(""), ios ? AppRater::Family::Ios : AppRater::Family::Android);
    // With automatic prompting off, the game picks the moment itself by calling
    // showRatingDialog().
    rater_->setAutoPrompt(false);
    rater_->fetchApplicationId();
    rater_->setLaunchesUntilPrompt(params.launchesBeforeRating);
    rater_->setDaysUntilPrompt(params.daysBeforeRating);
    rater_->setTimeBeforeReminding(params.daysBeforeAskingAgain);
    rater_->setSignificantEventsUntilPrompt(params.eventsBeforeRating);
    // Reads the members rather than params, so takeTexts() must have run before.
    rater_->setTexts({Title, Message, LabelRate, AskMeLater, NeverAskAgain});
}

void RateBoxExample::listenToRater() {
    rater_->addEventListener(AppRater::RATE_SELECTED, this, &RateBoxExample::onRated);
    rater_->addEventListener(AppRater::LATER_SELECTED, this, &RateBoxExample::onLater);
    rater_->addEventListener(AppRater::NEVER_SELECTED, this, &RateBoxExample::onNever);
    rater_->addEventListener(AppRater::DIALOG_DISPLAYED, this, &RateBoxExample::onShown);
}

void RateBoxExample::onRated(engine::Event&) { log("User did rate!"); }
void RateBoxExample::onLater(engine::Event&) { log("user declined to rate."); }
void RateBoxExample::onNever(engine::Event&) { log("user will never rate!"); }
void RateBoxExample::onShown(engine::Event&) { log("Prompt is showing"); }

void RateBoxExample::onActivate(engine::Event&) {
    if (rater_) rater_->appLaunched();
}

bool RateBoxExample::areRatingConditionsMet() const { return rater_ && rater_->ratingConditionsHaveBeenMet(); }

void RateBoxExample::showRatingDialog() {
    if (!rater_) return;
    log("Showing dialog...");
    if (rater_->isInAppReviewAvailable())
        rater_->requestInAppReview();
    else
        rater_->showRatingDialog();
}

void RateBoxExample::incrementEventCounter() {
    if (!rater_) return;
    rater_->userDidSignificantEvent();
    log("incremented event count.");
}

}  // namespace game
