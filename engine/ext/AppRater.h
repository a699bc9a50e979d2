#pragma once

#include <string>

#include "engine/events/EventDispatcher.h"

namespace engine {

// The platform's application rater: counts launches and significant events, remembers the
// player's answers across runs, and asks for a store rating when its conditions are met, either
// through the platform's in-app review or with its own dialog. Its notices are plain events
// dispatched on the rater itself.
class AppRater : public EventDispatcher {
public:
    static constexpr const char* RATE_SELECTED = "RATE_SELECTED";
    static constexpr const char* LATER_SELECTED = "LATER_SELECTED";
    static constexpr const char* NEVER_SELECTED = "NEVER_SELECTED";
    static constexpr const char* DIALOG_DISPLAYED = "DIALOG_DISPLAYED";

    enum class Store { Amazon, GooglePlay, AppStore, Unknown, Other };
    enum class Family { Android, Ios };

    struct Texts {
        std::string title;
        std::string message;
        std::string rate;
        std::string later;
        std::string never;
    };

    virtual bool isSupported() const = 0;
    // The store that installed the application.
    virtual Store installingStore() const = 0;
    virtual void setApplicationId(const std::string& id, Family family) = 0;
    // Whether the rater shows its dialog by itself on launch.
    virtual void setAutoPrompt(bool on) = 0;
    // Reads the application id from the platform instead.
    virtual void fetchApplicationId() = 0;
    virtual void setLaunchesUntilPrompt(int launches) = 0;
    // -1: no wait in days.
    virtual void setDaysUntilPrompt(int days) = 0;
    // Days to wait after the player asked to be reminded later.
    virtual void setTimeBeforeReminding(int days) = 0;
    virtual void setSignificantEventsUntilPrompt(int events) = 0;
    virtual void setTexts(const Texts& texts) = 0;

    virtual void appLaunched() = 0;
    virtual bool ratingConditionsHaveBeenMet() const = 0;
    virtual void userDidSignificantEvent() = 0;
    virtual bool isInAppReviewAvailable() const = 0;
    virtual void requestInAppReview() = 0;
    virtual void showRatingDialog() = 0;
};

}  // namespace engine
