#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "engine/display/Container.h"
#include "engine/events/EventDispatcher.h"
#include "game/orvalo/ConsentFacts.h"

namespace engine {
class Library;
}

namespace game::orvalo {

class BannerStrip;
class Frame1;
class InterstitialAds;
class MoreGamesApp;
class ParentalGate;
class StorageInstalledGames;

// The cross-promotion client: authenticates the game with the publisher's promotion service,
// receives the lists of the more-games panel, the interstitial and the banner strip, reports
// what was shown and clicked, and tells the game through DISPACHER when the player leaves
// through one of these screens. Class-wide members only; their state lives in the current game
// context.
class OrValo {
public:
    static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";
    static constexpr const char* INTERSTITIAL_CLICKED = "interstitialClicked";
    static constexpr const char* INTERSTITIAL_DISPLAYED = "interstitialDisplayed";
    static constexpr const char* INTERSTITIAL_DISMISSED = "interstitialDismissed";

    static constexpr int AUTH_THROTTLE_MS = 6 * 1000;
    static constexpr int LIST_THROTTLE_MS = 1500;
    static constexpr int INSTALLED_AFTER_MS = 100;  // the installed-games store is made this long after the first request
    static constexpr int INTERSTITIAL_DELAY_MS = 100;
    static constexpr int KEY_PRIORITY = 100;

    // The context's dispatcher of the six events, reached as OrValo::DISPACHER.
    class Dispatcher {
    public:
        engine::EventDispatcher& target() const;
        template <class T, class E>
        void addEventListener(const std::string& type, T* object, void (T::*fn)(E&), bool useCapture = false,
                              int priority = 0) const {
            target().addEventListener(type, object, fn, useCapture, priority);
        }
        engine::ListenerId addEventListener(const std::string& type, engine::EventDispatcher::Handler handler,
                                            bool useCapture = false, int priority = 0) const {
            return target().addEventListener(type, std::move(handler), useCapture, priority);
        }
        template <class T, class E>
        void removeEventListener(const std::string& type, T* object, void (T::*fn)(E&), bool useCapture = false) const {
            target().removeEventListener(type, object, fn, useCapture);
        }
        void removeEventListener(const std::string& type, engine::ListenerId id) const { target().removeEventListener(type, id); }
        void removeListenersOf(const void* object) const { target().removeListenersOf(object); }
        bool hasEventListener(const std::string& type) const { return target().hasEventListener(type); }
        bool dispatchEvent(engine::Event& event) const { return target().dispatchEvent(event); }
    };
    static const Dispatcher DISPACHER;

    // The service base URL (ending in "/"), from the settings, and the game's symbols that the
    // screens are made of (none: the data works without its screens).
    static void configure(const std::string& promoBaseUrl, const engine::Library* library = nullptr);
    static const engine::Library* library();
    // Keeps the root scene and the start-up data; sends nothing.
    static void init(engine::Container& root, const std::string& gameKey, int bannerVersion = 2, int bannerAlign = 0);
    // The first call starts the client with the kept data; later calls do nothing.
    static void initByEvent();
    static void initWithData(const std::string& gameKey, int bannerVersion = 2, int bannerAlign = 0);

    // Opens the more-games panel on the stage of `clip` and reports it (nothing before start-up).
    static void showMoreGamesApp(engine::DisplayObject& clip);
    // The cross-promotion interstitial over the stage of `clip`, after `delayMs`, reported.
    static void showInterstitialAds(engine::DisplayObject& clip, int delayMs = INTERSTITIAL_DELAY_MS);
    // The banner strip: type "horizontal" or "vertical", the strip's box in `parent`, the icons' box
    // inside the strip and the thumbnail size (0: computed). A strip that is up goes first; 100 ms
    // later the banner data that has arrived since the last show is shown, and the next banner
    // campaign is asked for.
    static void show(const std::string& type, double x, double y, double width, double height, engine::Container& parent,
                     double containerX, double containerY, double containerWidth, double containerHeight,
                     double thumbSize = 0);
    // Closes the more-games panel, drops the banner data shown and removes the strip; false.
    static bool hide();
    // A banner icon finished loading.
    static void iconLoadedUpdBanner(Frame1& frame);
    static BannerStrip& banner();
    // The address of an uploaded picture of the service.
    static std::string pictureUrl(const std::string& uploadId);

    // The banner strip's requests: the next banner campaign, and the reports of what it showed
    // (version 1: all games of the data; version 2: one game) and what was clicked.
    static void getCampaign();
    static void sendBannerImpression(const nlohmann::json& bannerData);
    static void sendBannerGameImpression(const nlohmann::json& game);
    static void sendBannerClick(const nlohmann::json& game);
    // Opens a store link if its scheme is "market", "itms-apps", "http" or "https". With the
    // grown-up gate on (privacy.parentalGate) the link opens only once a grown-up answered the
    // gate's sum, later: true then means it was accepted for opening.
    static bool openStoreLink(const std::string& url);
    // Runs `then` once a grown-up answered the gate right, or at once when the gate is off; a wrong
    // answer or a close drops it. False when it was dropped at once (the gate has no screen to ask
    // on, or is already asking). For the screens that tell the game before they open a link: the
    // links `then` opens with openStoreLink open at once.
    static bool afterGrownUp(std::function<void()> then);

    // "[OrValo] " + text; debug lines as they stand. Both go to the debug log and testEventText.
    static void log(const std::string& text);
    static void debug(const std::string& line);

    // Where the consent facts come from (the gate, unless a test says otherwise).
    static void setConsentSource(std::function<ConsentFacts()> source);

    static engine::Container* STAGE();
    static bool moreGamesEnable();
    static int age();
    static const std::string& testEventText();
    // The game key the client was started with (or is kept to start with).
    static const std::string& gameKey();
    static int masterId();
    static std::optional<std::string> deviceId();
    static bool initialised();
    // 0 may send, -1 sent, 1 answered.
    static int authState();
    // -1 not allowed yet, 0 may send, 1 list received.
    static int listState();
    static const std::string& impressionList();
    static MoreGamesApp* moreGames();
    // The grown-up gate once it has asked (none before).
    static ParentalGate* parentalGate();
    static InterstitialAds* interstitialAds();
    static StorageInstalledGames* installedGames();
    // The banner data the next banner strip shows, the banner version and alignment, and the
    // whole last successful authentication answer (its background pictures).
    static const nlohmann::json& nextBannerData();
    static int bannerVersion();
    static int bannerAlign();
    static const nlohmann::json& authAnswer();
    static bool inBackground();
};

}  // namespace game::orvalo
