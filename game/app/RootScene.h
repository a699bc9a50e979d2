#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "engine/motion/Timer.h"
#include "game/app/AdMobAsV3.h"
#include "game/app/GameSettings.h"
#include "game/app/LeaveUi.h"
#include "game/app/RateBoxExample.h"
#include "game/localization/LocalizationGAMETITLE.h"

namespace game {

// The outermost timeline and owner of the run: frame 1 starts the services and runs the
// preloader; the labelled frames "start", "game2", "game3", "game4" and "show" hold the screens.
// Screens and clip scripts reach it through RootScene::current().
class RootScene : public engine::Clip {
public:
    // The text call: field, string key, line limit, setY, case mode.
    using LocText = std::function<void(const std::shared_ptr<engine::TextField>&, const std::string&, int, bool,
                                       const std::string&)>;

    static constexpr int delaycountDefault = 5;

    RootScene();
    ~RootScene() override;
    static RootScene* current();
    static void configure(GameSettings settings);

    void initialize() override;
    // Builds the string tables the preloader's first frame shows, before that frame (the run's
    // start does it while the preloader's art is made on the worker); frame 1 builds them itself
    // when this was not called.
    void prepare();
    // Whether the ad manager reports adverts on this device.
    virtual bool advertsSupported() const { return adMob && adMob->isSupported(); }

    // Music back on (only while the music toggle shows "on"), or every sound off.
    void activateSound(bool activate);
    // Opens the more-games panel over the root scene; a pointer event that led here stops.
    void btnLinkHandler(engine::PointerEvent* event = nullptr);
    // Shows a labelled screen and stops there; the art of the screen after it is made meanwhile.
    void showScreen(const std::string& label);

    // Coordination flags.
    int preloaderActive = 0;
    bool orvaloInterstitial = false;
    bool OrValoOutClick = false;
    int countPlay = 0;
    int interstitialSkip = 0;
    // Preloader progress.
    int totalFrameToLoad = 0;
    int frameLoaded = 0;
    double percentage = 0;
    int delaycount = delaycountDefault;

    std::unique_ptr<loc::LocalizationGAMETITLE> LOC;
    LocText locTx;
    std::unique_ptr<AdMobAsV3> adMob;
    std::unique_ptr<RateBoxExample> rateBox;
    std::shared_ptr<LeaveUi> leaveui;

private:
    int frameOfLabel(const std::string& label) const;
    void frame1();
    // The rating prompt's counters and store, a tick after the preloader shows.
    void createRateBox();
    void frame2();
    void preloaderTick(engine::Event&);
    void leavePoll(engine::Event&);
    void onTimerPreloader(engine::Event&);
    void listenToPromotion();
    void orvMoreAppsClicked(engine::Event& e);
    void orvBannerClicked(engine::Event& e);
    void orvInterstitialsClicked(engine::Event& e);
    void orvInterstitialsDisplayed(engine::Event& e);
    void orvMoreAppsDismissed(engine::Event& e);
    void orvInterstitialsDismissed(engine::Event& e);
    void playerWentOut(engine::Event& e);
    void armOnActivate();
    void orvaloOnActivate(engine::Event&);
    bool musicToggleOn() const;
    void setPreloaderTexts();

    std::unique_ptr<engine::Timer> timerPreloader_;
    std::unique_ptr<engine::Timer> intervalWaitLoadGame_;
    bool onActivateArmed_ = false;
};

}  // namespace game
