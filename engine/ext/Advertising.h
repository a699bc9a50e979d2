#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

// What every advert request carries: the highest content rating the game accepts, the
// child-protection tags and the devices that get test adverts.
struct AdRequest {
    std::string maxAdContentRating;
    bool tagForUnderAgeOfConsent = false;
    bool tagForChildDirectedTreatment = false;
    std::vector<std::string> testDevices;

    nlohmann::json tags() const {
        return {{"maxAdContentRating", maxAdContentRating},
                {"tagForUnderAgeOfConsent", tagForUnderAgeOfConsent},
                {"tagForChildDirectedTreatment", tagForChildDirectedTreatment},
                {"testDevices", testDevices}};
    }
};

// The events of the advert objects. `errorCode` comes with FAILED, the amount and type of the
// reward with REWARD.
class AdEvent : public Event {
public:
    static constexpr const char* LOADED = "adLoaded";
    static constexpr const char* FAILED = "adFailed";
    static constexpr const char* OPENED = "adOpened";
    static constexpr const char* CLOSED = "adClosed";
    static constexpr const char* LEFT_APPLICATION = "adLeftApplication";
    static constexpr const char* VIDEO_STARTED = "adVideoStarted";
    static constexpr const char* REWARD = "adReward";

    explicit AdEvent(std::string type, int errorCode = 0, double rewardAmount = 0, std::string rewardType = {})
        : Event(std::move(type)), errorCode(errorCode), rewardAmount(rewardAmount), rewardType(std::move(rewardType)) {}

    int errorCode;
    double rewardAmount;
    std::string rewardType;
};

// A full-screen advert: loaded with a request, then shown once. Events: LOADED, FAILED,
// OPENED, CLOSED, LEFT_APPLICATION.
class InterstitialAd : public EventDispatcher {
public:
    virtual void setAdUnitId(const std::string& id) = 0;
    // False when the request could not be started (nothing will be told about it).
    virtual bool load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded advert; false when none is loaded.
    virtual bool show() = 0;
};

// A rewarded video. Events: LOADED, FAILED, OPENED, VIDEO_STARTED, REWARD, CLOSED,
// LEFT_APPLICATION.
class RewardedVideoAd : public EventDispatcher {
public:
    virtual bool load(const std::string& adUnitId, const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual bool show() = 0;
};

// A banner view in a strip at the top or the bottom of the screen. Events: LOADED, FAILED,
// OPENED, CLOSED, LEFT_APPLICATION. Sizes are device pixels.
class BannerAd : public EventDispatcher {
public:
    enum class Vertical { Top, Bottom };

    virtual void setAdUnitId(const std::string& id) = 0;
    virtual bool load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Centred horizontally, at the top or the bottom.
    virtual void setPosition(Vertical vertical) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual int widthInPixels() const = 0;
    virtual int heightInPixels() const = 0;
};

// The advertising extension (AdMob on a device).
class Advertising {
public:
    enum class BannerSize { Smart };

    virtual ~Advertising() = default;

    virtual bool isSupported() const = 0;
    // Starts the AdMob platform; the iOS application id is "" on Android.
    virtual void initialise(const std::string& iosApplicationId) = 0;
    virtual bool interstitialSupported() const = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial() = 0;
    virtual bool rewardedSupported() const = 0;
    virtual std::shared_ptr<RewardedVideoAd> createRewardedVideo() = 0;
    virtual std::shared_ptr<BannerAd> createBanner(BannerSize size, const std::string& adUnitId) = 0;
};

// The device-capabilities package: the screen's physical size.
class DeviceCapabilities {
public:
    virtual ~DeviceCapabilities() = default;
    virtual double screenInches() const = 0;
    virtual bool isTablet() const = 0;
};

}  // namespace engine
