#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ext/Advertising.h"

namespace engine {

class Extensions;
class Host;
class Runtime;
class TestAdvertView;
class TestBannerView;

// AdMob as a phone would behave, driven by the device profile's `ads` entry:
//   supported (true), interstitial (true), rewarded (true): what the device offers;
//   fill (true): whether a load brings an advert (else it fails with code 3, no fill);
//   loadMs (1500): how long a load takes;
//   answers ([]): scripted answers, one per load in order before `fill` decides: "fill", "silent"
//     (never answers), "refuse" (the request cannot be started) or an error code;
//   closeButtonMs (5000): when the shown advert's close button appears;
//   bannerHeight (100): a banner's height in device pixels (its width is the screen's).
// A shown advert is a full-screen test advert that the host draws over everything; while it is up
// the application is in the background, as on a phone (deactivate on open, activate on close).
// Every request, answer and display is traced as `ad`. Events arrive on the frame loop's poll.
class SimulatedAdvertising : public Advertising, public std::enable_shared_from_this<SimulatedAdvertising> {
public:
    static constexpr int ERROR_NO_FILL = 3;

    // Polled once per tick by the runtime, which must outlive the calls made on the extension.
    static std::shared_ptr<SimulatedAdvertising> create(const nlohmann::json& ads, Runtime& runtime, int screenWidth,
                                                        int screenHeight);

    bool isSupported() const override { return supported_; }
    void initialise(const std::string& iosApplicationId) override;
    bool interstitialSupported() const override { return supported_ && interstitials_; }
    std::shared_ptr<InterstitialAd> createInterstitial() override;
    bool rewardedSupported() const override { return supported_ && rewarded_; }
    std::shared_ptr<RewardedVideoAd> createRewardedVideo() override;
    std::shared_ptr<BannerAd> createBanner(BannerSize size, const std::string& adUnitId) override;

    // The script verbs `ad close` and `ad click`: "" when done, else why not.
    std::string command(const std::vector<std::string>& args);
    // The player closes the shown advert (its close button must be up) or taps it.
    std::string close();
    std::string click();
    bool advertUp() const { return shown_ != nullptr; }
    bool closeButtonUp() const;

    // For the advert objects (internal).
    enum class Answer { Fill, Silent, Refuse, Error };
    struct LoadAnswer {
        Answer answer;
        int errorCode;
    };
    LoadAnswer nextAnswer();
    void later(double delayMs, std::function<void()> deliver);
    void present(std::shared_ptr<EventDispatcher> ad, const std::string& format, const std::string& adUnitId);
    // Makes the view of a full-screen advert that just loaded: a platform's advert is ready to
    // show once loaded, so showing it should cost the game's frame nothing.
    void prepareView(const std::string& format, const std::string& adUnitId);
    void showBanner(const std::shared_ptr<TestBannerView>& view);
    void hideBanner(const std::shared_ptr<TestBannerView>& view);
    double loadMs() const { return loadMs_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    int bannerHeight() const { return bannerHeight_; }
    Runtime& runtime() { return *runtime_; }

private:
    SimulatedAdvertising(const nlohmann::json& ads, Runtime& runtime, int screenWidth, int screenHeight);
    void poll();
    void showCloseButton();
    void application(const char* type);
    void keepOnTop();
    std::shared_ptr<TestAdvertView> makeView(const std::string& format, const std::string& adUnitId);

    struct Delivery {
        double dueMs;
        std::function<void()> deliver;
    };

    Runtime* runtime_;
    bool supported_ = true;
    bool interstitials_ = true;
    bool rewarded_ = true;
    bool fill_ = true;
    double loadMs_ = 1500;
    double closeButtonMs_ = 5000;
    int bannerHeight_ = 100;
    int screenWidth_;
    int screenHeight_;
    std::deque<nlohmann::json> answers_;
    std::vector<Delivery> deliveries_;
    // The advert on screen: its object, format and view, and when it opened.
    std::shared_ptr<EventDispatcher> shown_;
    std::string shownFormat_;
    std::shared_ptr<TestAdvertView> view_;
    double openedMs_ = 0;
    // The view made for the advert that loaded last, until it is shown.
    struct PreparedView {
        std::string format, adUnitId;
        std::shared_ptr<TestAdvertView> view;
    };
    std::optional<PreparedView> nextView_;
    std::vector<std::weak_ptr<TestBannerView>> banners_;
};

// Provides the simulated advertising and device-capabilities extensions from the device profile
// and registers the script verb `ad` on the host.
void provideSimulatedAdvertising(Extensions& extensions, const nlohmann::json& device, Host& host);

}  // namespace engine
