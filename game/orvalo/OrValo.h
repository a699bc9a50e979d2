#pragma once

#include <string>

#include "engine/display/Container.h"
#include "engine/events/EventDispatcher.h"

namespace game::orvalo {

// The cross-promotion client; today it stores its key and sends nothing, so no event comes.
class OrValo {
public:
    static constexpr const char* MORE_APPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MORE_APPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";
    static constexpr const char* INTERSTITIAL_CLICKED = "interstitialClicked";
    static constexpr const char* INTERSTITIAL_DISPLAYED = "interstitialDisplayed";
    static constexpr const char* INTERSTITIAL_DISMISSED = "interstitialDismissed";

    // Where the client's events are sent.
    static engine::EventDispatcher DISPACHER;

    static void init(engine::Container& root, const std::string& gameKey);
    static void initByEvent();
    static void showMoreGamesApp(engine::Container& parent);
    static constexpr int INTERSTITIAL_DELAY_MS = 100;
    // The cross-promotion interstitial over `parent`, after `delayMs`.
    static void showInterstitialAds(engine::Container& parent, int delayMs = INTERSTITIAL_DELAY_MS);
    // The banner strip: type "horizontal" or "vertical", the strip's box in `parent`, the icons' box
    // inside the strip and the thumbnail size (0: computed). Not built yet: logs and shows nothing.
    static void show(const std::string& type, double x, double y, double width, double height, engine::Container& parent,
                     double containerX, double containerY, double containerWidth, double containerHeight,
                     double thumbSize = 0);
    static bool hide();
    static const std::string& gameKey() { return gameKey_; }

private:
    static std::string gameKey_;
};

}  // namespace game::orvalo
