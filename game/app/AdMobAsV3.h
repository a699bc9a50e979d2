/*
 * Keeps the advert manager's interface usable without ever showing an advert: support is reported
 * as constantly false, and the unit settings and banner flag are only stored and read back. The
 * string constants are the event types to listen for through the inherited dispatcher.
 */
#pragma once

#include <string>

#include "engine/display/Stage.h"
#include "engine/events/EventDispatcher.h"

namespace game {

// The ad manager as a device without advert support has it: no support, nothing shown, banner
// calls are no-ops.
class AdMobAsV3 : public engine::EventDispatcher {
public:
    static constexpr const char* DESTROY_BANNER = "DESTROY_BANNER";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* LEAVE_APPLICATION = "LEAVE_APPLICATION";
    static constexpr const char* TIMER_ENDED = "TIMER_ENDED";
    static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
    static constexpr const char* REWARDED_OPENED = "REWARDED_OPENED";
    static constexpr const char* REWARDED_STARTED = "REWARDED_STARTED";
    static constexpr const char* REWARDED_REWARDED = "REWARDED_REWARDED";
    static constexpr const char* REWARDED_CLOSED = "REWARDED_CLOSED";

    // The identifier strings start empty and only the sizes and flags have defaults. A braced list
    // fills the fields by position, so moving one changes what existing callers set.
    struct Units {
        std::string androidBanner;
        std::string androidInterstitial;
        std::string iosBanner;
        std::string iosInterstitial;
        double width = 700;
        double height = 500;
        bool childDirected = false;
        bool testMode = false;
        bool preloadInterstitial = true;
        std::string iosAppId;
        std::string androidRewarded;
        std::string iosRewarded;
    };

    AdMobAsV3(engine::Stage& stage, Units units);

    // Shared by the whole class, so it can be asked before an object exists and tells nothing
    // about one object.
    static bool isInit() { return initialised_; }
    bool isSupported() const { return false; }
    // Records the wish only; bannerVisible() reads it back.
    void setVisibility(bool visibility) { bannerVisible_ = visibility; }
    bool bannerVisible() const { return bannerVisible_; }
    // Without support no advert comes: the request fails at once.
    void showInterstitialAd(bool withLoadingScreen);
    const Units& units() const { return units_; }

private:
    static bool initialised_;
    Units units_;
    bool bannerVisible_ = true;
};

}  // namespace game
