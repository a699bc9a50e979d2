#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/ext/AppRater.h"

namespace engine {

class Host;
class KeyValueStore;
class Stage;
class Storage;

// The application rater of this machine, driven by the device profile's `rater` entry:
// `supported`, `store` ("google", "amazon", "apple", "none" or another name), `inAppReview`
// (whether the platform's review sheet is offered) and `today` ("YYYY-MM-DD", the date the
// rater counts days by; the local date without it). Its counts, dates and the player's answers
// live in its own store "appRater", so that they carry over from run to run.
//
// Its rules: no prompt once the player rated or declined; otherwise the launches and the events
// must have reached their thresholds, the days since the first launch theirs (unless -1), and
// after "later" the reminder interval must have passed. Its dialog is drawn over everything on
// the stage: a title, a message and the three answers, which the `rate` script verb also gives.
// Its first dialog is made when the texts are given, ahead of showing.
class SimulatedAppRater : public AppRater {
public:
    static constexpr const char* STORE = "appRater";

    // The dialog goes on `stage`. `store` may be null: the counts then last for the run only.
    SimulatedAppRater(const nlohmann::json& device, const std::shared_ptr<Stage>& stage, KeyValueStore* store);
    ~SimulatedAppRater() override;

    // The rater of a run, with its `rate now|later|never` verb registered on the host.
    static std::shared_ptr<SimulatedAppRater> make(const nlohmann::json& device, Host& host, Storage* storage);

    bool isSupported() const override { return supported_; }
    Store installingStore() const override { return store_; }
    void setApplicationId(const std::string& id, Family family) override;
    void setAutoPrompt(bool on) override { autoPrompt_ = on; }
    void fetchApplicationId() override;
    void setLaunchesUntilPrompt(int launches) override { launchesUntilPrompt_ = launches; }
    void setDaysUntilPrompt(int days) override { daysUntilPrompt_ = days; }
    void setTimeBeforeReminding(int days) override { daysBeforeReminding_ = days; }
    void setSignificantEventsUntilPrompt(int events) override { eventsUntilPrompt_ = events; }
    void setTexts(const Texts& texts) override;

    void appLaunched() override;
    bool ratingConditionsHaveBeenMet() const override;
    void userDidSignificantEvent() override;
    bool isInAppReviewAvailable() const override { return supported_ && inAppReview_; }
    void requestInAppReview() override;
    void showRatingDialog() override;

    // The `rate` verb: answers the dialog that is up with "now", "later" or "never"; "" when it
    // did, else why it could not.
    std::string answer(const std::vector<std::string>& args);
    bool dialogUp() const { return dialog_ != nullptr; }
    const std::string& applicationId() const { return applicationId_; }
    // The store page that rating opens.
    std::string storeUrl() const;

private:
    enum class Answer { Rate, Later, Never };

    int today() const;
    int count(const char* key) const;
    std::optional<int> day(const char* key) const;
    void put(const char* key, nlohmann::json value);
    void choose(Answer answer);
    std::shared_ptr<Container> buildDialog(const Stage& stage);
    void keepOnTop(Event&);
    void closeDialog();

    std::weak_ptr<Stage> stage_;  // the host's, which may go first
    ListenerId keyListener_ = 0;
    KeyValueStore* storeDb_;
    nlohmann::json memory_ = nlohmann::json::object();  // the counts when there is no store
    bool supported_;
    Store store_;
    bool inAppReview_;
    std::optional<int> fixedToday_;
    std::string profileApplicationId_;
    std::string applicationId_;
    Family family_ = Family::Android;
    bool autoPrompt_ = true;
    int launchesUntilPrompt_ = 3;
    int daysUntilPrompt_ = 30;
    int daysBeforeReminding_ = 1;
    int eventsUntilPrompt_ = 20;
    Texts texts_{"Rate this app", "If you enjoy this app, please rate it.", "Rate", "Later", "No, thanks"};
    std::shared_ptr<Container> dialog_;
    // The dialog made when the texts were given, until it is shown: a platform draws its dialog
    // in a process of its own, so showing it should cost the game's frame nothing.
    std::shared_ptr<Container> nextDialog_;
};

}  // namespace engine
