#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display/Stage.h"
#include "engine/ext/AppRater.h"
#include "game/localization/LocalizationDictionary.h"

namespace game {

// The rating prompt's construction parameters, with their defaults.
struct RateBoxParams {
    std::optional<std::string> applicationId;  // none on Android
    std::string title = "RATE US";
    std::string message = "Rate and/or Comment this game if you like it!";
    std::string rateLabel = "Rate Now";
    std::string laterLabel = "Not Now";
    std::string neverLabel = "Don't ask again";
    int launchesBeforeRating = 2;
    int eventsBeforeRating = 1;
    int daysBeforeRating = -1;
    int daysBeforeAskingAgain = 1;
};

// The game's layer over the platform's application rater: configures it once with the thresholds
// and the localised texts, reports each return to the foreground as a launch and each start-screen
// entry as an event, and asks for the platform's in-app review where there is one, else for the
// rater's own dialog. Without a supported rater it stays inert: its conditions are never met and
// its calls do nothing.
class RateBoxExample {
public:
    static constexpr const char* LOG_PREFIX = "[RateBox] ";

    using Params = RateBoxParams;

    // `rater` may be null (no rater on this platform); `table` is the game's string table, null
    // when it is absent. Listens on `stage` for the application's activation.
    RateBoxExample(engine::Stage& stage, engine::AppRater* rater, const loc::LocalizationDictionary* table,
                   Params params = {});
    ~RateBoxExample();
    RateBoxExample(const RateBoxExample&) = delete;
    RateBoxExample& operator=(const RateBoxExample&) = delete;

    bool areRatingConditionsMet() const;
    bool didRateCurrentVersion() const { return false; }
    void showRatingDialog();
    void incrementEventCounter();
    // Nothing to do: the store view opens where the rater puts it.
    void enableInlineStoreView() {}

    // The dialog's texts.
    std::string Title;
    std::string Message;
    std::string LabelRate;
    std::string AskMeLater;
    std::string NeverAskAgain;

private:
    static void log(const std::string& line);
    void takeTexts(const loc::LocalizationDictionary* table, const Params& params);
    void configure(const Params& params);
    void onActivate(engine::Event&);
    void listenToRater();
    void onRated(engine::Event&);
    void onLater(engine::Event&);
    void onNever(engine::Event&);
    void onShown(engine::Event&);

    engine::AppRater* rater_ = nullptr;  // null while inert
    std::weak_ptr<engine::DisplayObject> stage_;
};

}  // namespace game
