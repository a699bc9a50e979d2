#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ext/Advertising.h"
#include "engine/motion/Timer.h"
#include "game/app/AdConsentGate.h"
#include "game/app/AdRequestBuilder.h"

namespace game {

// The ad manager: AdMob interstitials, banners and rewarded videos through the advertising
// extension. It starts once consent is complete, builds every request from the consent values,
// keeps interstitials under a per-run limit and a cooling time after each return to the
// foreground, and tells the game what happened through the events below. Its strips, loading
// cover and black transition are drawn straight on the stage, over everything. Without advert
// support it stays inert: it reports no support, shows nothing, and its banner calls are safe.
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

    static constexpr int ACTIVATE_TIME_DELAY = 7000;         // ms before an interstitial after a return
    static constexpr int ACTIVATE_TIME_DELAY_REWARD = 2000;  // the same for a rewarded video
    static constexpr int SUB_BANNER_SPACE = 16;              // device pixels of strip below a banner
    static constexpr const char* LOADING_NAME = "loadingMessageAd";

    // The ad network's published sample units, used in test mode.
    struct SampleUnits {
        const char* banner;
        const char* interstitial;
        const char* rewarded;
    };
    static constexpr SampleUnits ANDROID_SAMPLES{"ca-app-pub-3940256099942544/6300978111",
                                                 "ca-app-pub-3940256099942544/1033173712",
                                                 "ca-app-pub-3940256099942544/5224354917"};
    static constexpr SampleUnits IOS_SAMPLES{"ca-app-pub-3940256099942544/2934735716",
                                             "ca-app-pub-3940256099942544/4411468910",
                                             "ca-app-pub-3940256099942544/1712485313"};

    // The constructor's arguments, in their order and with their defaults, and what the game
    // supplies besides: the test devices of every request and the maker of the loading cover.
    struct Units {
        std::string androidBanner;
        std::string androidInterstitial;
        std::string iosBanner;
        std::string iosInterstitial;
        double width = 700;   // accepted; the stage is measured instead
        double height = 500;  // accepted; the stage is measured instead
        bool childDirected = false;  // accepted; the consent values decide
        bool testMode = false;
        bool preloadInterstitial = true;
        std::string iosAppId;
        std::string androidRewarded;
        std::string iosRewarded;
        std::vector<std::string> testDevices;
        std::function<std::shared_ptr<engine::Clip>()> makeLoading;
    };

    AdMobAsV3(engine::Stage& stage, Units units);
    ~AdMobAsV3() override;

    // Process-wide: whether a manager was made, and the interstitials shown in this run.
    static bool isInit();
    static int& interstialShowedUp();
    static int& interstialShowedUpMax();

    bool isSupported() const;
    double getScreenInche() const;
    bool isTablet() const;

    // Banners.
    void showAdTop();
    void showAdBottom();
    void refreshAd();
    void toggleAdVisibility();
    void setVisibility(bool visibility);
    void destroyAd();
    void timerHandlerEndDestroyBannerStart(int destroyAdDelayMilliSecond = 0);
    void timerHandlerEndDestroyBanner(engine::Event&);

    // Rewarded videos.
    void showRewardAd();
    bool didReceiveReward() const { return rewardReceived_; }

    // Interstitials.
    void loadInterstitialAd(bool autoDisplay = true, int maxDelaySecond = 0, bool preload = false);
    bool isInterstitialReady();
    void showInterstitialAd(bool displayLoadMc = false);
    void timerHandlerEndShowInterstitial(engine::Event&);
    void timerHandlerEndShowInterstitialStopped(engine::Event&);
    void setPreloadInterstitial(bool value) { preload_ = value; }

    // What the manager decided: for the callers that show or hide around it.
    bool bannerVisible() const { return bannerVisible_; }
    const std::string& bannerPosition() const { return bannerPosition_; }
    bool showAds() const { return showAds_; }
    bool deactivateMode() const { return deactivateMode_; }
    const std::string& contentRating() const { return requests_.contentRating(); }
    const Units& units() const { return units_; }
    // The ad units in use (the test samples in test mode).
    const std::string& interstitialUnit() const { return interstitialId_; }
    const std::string& bannerUnit() const { return bannerId_; }
    const std::string& rewardedUnit() const { return rewardedId_; }
    // Replaces where the consent values come from (the consent gate).
    void setConsentSource(std::function<AdConsent()> source) { consent_ = std::move(source); }

private:
    enum class TimerUse { None, Wait, DestroyBanner };

    void chooseUnits();
    void setUp();
    engine::AdRequest newRequest();
    void log(const std::string& text) const;
    void dispatch(const char* type);
    std::shared_ptr<engine::Stage> stage() const { return stage_.lock(); }
    double now() const;
    void later(double seconds, std::function<void()> fn);

    void onDeactivate(engine::Event&);
    void onExiting(engine::Event&);
    void onActivate(engine::Event&);

    void showBanner(engine::BannerAd::Vertical vertical);
    void onBannerLoaded(engine::Event&);
    void onBannerFailed(engine::Event&);
    void onBannerOpened(engine::Event&);
    void onBannerClosed(engine::Event&);
    void onBannerLeft(engine::Event&);
    void removeStrips();
    void addStrips();

    void onRewardLoaded(engine::Event&);
    void onRewardFailed(engine::Event&);
    void onRewardOpened(engine::Event&);
    void onRewardStarted(engine::Event&);
    void onRewardGranted(engine::Event&);
    void onRewardClosed(engine::Event&);
    void onRewardLeft(engine::Event&);
    void loadReward();

    bool readyToShow() const;
    bool showReady();
    void startWait(double tickMs, int ticks);
    void stopTimer();
    void startCover();
    void coverTick(engine::Event&);
    void stopCoverTicks();
    void endCoverWithoutAdvert();
    void fadeCoverThenClose();
    void closeMcLoading();
    void fadeOut(const std::shared_ptr<engine::DisplayObject>& object, std::function<void()> then);
    void removeTransition();
    void onInterstitialLoaded(engine::Event&);
    void onInterstitialFailed(engine::Event&);
    void onInterstitialOpened(engine::Event&);
    void onInterstitialClosed(engine::Event&);
    void onInterstitialLeft(engine::Event&);

    Units units_;
    std::weak_ptr<engine::Stage> stage_;
    double stageWidth_;
    double stageHeight_;
    std::string interstitialId_;
    std::string bannerId_;
    std::string rewardedId_;
    bool preload_;

    engine::Advertising* ads_ = nullptr;
    engine::DeviceCapabilities* capabilities_ = nullptr;
    AdConsentGate gate_;
    std::function<AdConsent()> consent_;
    AdRequestBuilder requests_;
    bool setUpDone_ = false;

    bool showAds_ = true;
    bool deactivateMode_ = false;
    double timerLastActivate_ = 0;
    bool rewardReceived_ = false;
    bool bannerVisible_ = true;
    std::string bannerPosition_;

    std::unique_ptr<engine::Timer> timer_;
    TimerUse timerUse_ = TimerUse::None;

    std::shared_ptr<engine::Shape> subBannerStrip_;
    std::shared_ptr<engine::Shape> secondStrip_;
    std::shared_ptr<engine::Shape> transitionRec_;
    std::shared_ptr<engine::Clip> loading_;
    bool coverTicking_ = false;
    engine::ListenerId coverListener_ = 0;
    int coverFrames_ = 0;
    double coverProgress_ = 0;
    bool presenting_ = false;  // an interstitial was asked to show and has not closed or failed

    std::shared_ptr<engine::InterstitialAd> interstitial_;
    std::shared_ptr<engine::RewardedVideoAd> rewarded_;
    std::shared_ptr<engine::BannerAd> banner_;
    bool listeningToApplication_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // delayed calls run only while it lives
};

}  // namespace game
