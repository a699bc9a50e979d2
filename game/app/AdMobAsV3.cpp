/*
 * Runs banners, interstitials and rewarded videos on one engine advertising service, and reports
 * their progress as events. The constructor picks the ad unit ids and leaves the creation of
 * adverts to setUp(), which runs once consent is complete. An interstitial is loaded first, then
 * shown straight away, after a timed wait, or behind a loading cover that counts frames. The flag
 * showAds_, lowered while the application is in the background, and the time of the last
 * activation hold back showings. A single timer serves both the interstitial wait and the delayed
 * banner removal, so starting one use ends the other.
 */
#include "game/app/AdMobAsV3.h"

#include <cmath>
#include <stdexcept>

#include "engine/display/TextField.h"
#include "engine/motion/Motion.h"
#include "engine/motion/Timers.h"
#include "engine/motion/Tween.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "engine/util/NumberText.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"

namespace game {

using engine::AdEvent;
using engine::Event;

namespace {

// The process-wide part of the manager, one per game context (a new run starts at 0).
struct AdMobRun {
    // Set by the constructor before it checks for support, and not cleared by the destructor: it
    // tells that a manager was made in this context, not that adverts work.
    bool initialised = false;
    int interstialShowedUp = 0;
    // Once the count reaches this number, loadInterstitialAd refuses to load, preloads included:
    // with 8, counts 0 to 7 pass and 8 is answered by FAILED_LOAD.
    int interstialShowedUpMax = 8;
};

AdMobRun& run() { return GameContext::current().single<AdMobRun>(); }

constexpr double kFadeDelay = 0.9;     // s before a cover or the black rectangle fades
constexpr double kFadeDuration = 0.1;  // s of the fade
constexpr int kSecondStripHeight = 8;  // device pixels
constexpr uint32_t kSubBannerColor = 0x000000;
constexpr uint32_t kSecondStripColor = 0xF4DE28;
constexpr double kCoverSeconds = 3;

std::shared_ptr<engine::Shape> filledRect(double w, double h, uint32_t rgb) {
    auto shape = std::make_shared<engine::Shape>();
    shape->graphics().beginFill(rgb);
    shape->graphics().drawRect(0, 0, w, h);
    shape->graphics().endFill();
    return shape;
}

// Does nothing for a null object or one without a parent, so callers can clean up without checking
// first.
void removeFromParent(const std::shared_ptr<engine::DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(*o);
}

template <class T>
std::string text(T value) {
    return engine::NumberText::format(double(value));
}

}  // namespace

bool AdMobAsV3::isInit() { return run().initialised; }
int& AdMobAsV3::interstialShowedUp() { return run().interstialShowedUp; }
int& AdMobAsV3::interstialShowedUpMax() { return run().interstialShowedUpMax; }

// The stage must already be owned by a shared_ptr, or shared_from_this() throws. Its size is taken
// once here: banner strips and cover keep to it, while the black rectangle reads the size anew.
AdMobAsV3::AdMobAsV3(engine::Stage& stage, Units units)
    : units_(std::move(units)),
      stage_(std::static_pointer_cast<engine::Stage>(stage.shared_from_this())),
      stageWidth_(stage.stageWidth()),
      stageHeight_(stage.stageHeight()),
      preload_(units_.preloadInterstitial),
      consent_([this] { return gate_.values(); }),
      requests_(units_.testDevices) {
    run().initialised = true;
    if (Platform::installed()) {
        ads_ = Platform::services().extensions().find<engine::Advertising>();
        capabilities_ = Platform::services().extensions().find<engine::DeviceCapabilities>();
    }
    // The ids must be chosen before setUp(), which may run within this constructor and uses them
    // to create the adverts.
    chooseUnits();
    if (!isSupported()) {
        log("AdMob is not supported on this platform.");
        return;
    }
    if (!gate_.complete())
        gate_.wait([this] { setUp(); });
    else
        setUp();
}

// Listeners tied to this object go with removeListenersOf; the cover's frame listener is a lambda,
// so stopCoverTicks() removes it by its id. Pending delayed calls and the cover's fade check
// alive_ instead.
AdMobAsV3::~AdMobAsV3() {
    stopTimer();
    stopCoverTicks();
    for (engine::EventDispatcher* d : std::initializer_list<engine::EventDispatcher*>{
             interstitial_.get(), rewarded_.get(), banner_.get()})
        if (d) d->removeListenersOf(this);
    if (auto s = stage()) s->removeListenersOf(this);
}

void AdMobAsV3::chooseUnits() {
    // Without an installed platform this is false, so the Android ids are used.
    bool ios = Platform::installed() &&
               Platform::services().device().manufacturer().find("iOS") != std::string::npos;
    if (units_.testMode) {
        const SampleUnits& samples = ios ? IOS_SAMPLES : ANDROID_SAMPLES;
        bannerId_ = samples.banner;
        interstitialId_ = samples.interstitial;
        rewardedId_ = samples.rewarded;
    } else if (ios) {
        bannerId_ = units_.iosBanner;
        interstitialId_ = units_.iosInterstitial;
        rewardedId_ = units_.iosRewarded;
    } else {
        bannerId_ = units_.androidBanner;
        interstitialId_ = units_.androidInterstitial;
        rewardedId_ = units_.androidRewarded;
    }
}

bool AdMobAsV3::isSupported() const { return ads_ && ads_->isSupported(); }
double AdMobAsV3::getScreenInche() const { return capabilities_ ? capabilities_->screenInches() : 0; }
bool AdMobAsV3::isTablet() const { return capabilities_ && capabilities_->isTablet(); }

void AdMobAsV3::log(const std::string& line) const { engine::Log::write("[AdMob] " + line); }

void AdMobAsV3::dispatch(const char* type) {
    Event e(type);
    dispatchEvent(e);
}

double AdMobAsV3::now() const { return engine::getTimer(Platform::motion()); }

// The motion clock can outlive this manager. The callback therefore holds a weak token and checks
// it before fn, which usually captures this, is run.
void AdMobAsV3::later(double seconds, std::function<void()> fn) {
    std::weak_ptr<char> alive = alive_;
    engine::delayedCall(Platform::motion(), seconds, [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

void AdMobAsV3::setUp() {
    // A second run would create the adverts again and add their stage listeners twice.
    if (setUpDone_) return;
    setUpDone_ = true;
    log(std::string("consent acquired with IBA value : ") + (consent_().iba ? "true" : "false"));
    gate_.stopWaiting();
    log("Init AdMob...");
    ads_->initialise(units_.iosAppId);
    if (ads_->interstitialSupported()) {
        interstitial_ = ads_->createInterstitial();
        interstitial_->setAdUnitId(interstitialId_);
        // The listeners are in place before the preload below, so an outcome reported during
        // load() is heard too.
        interstitial_->addEventListener(AdEvent::LOADED, this, &AdMobAsV3::onInterstitialLoaded);
        interstitial_->addEventListener(AdEvent::FAILED, this, &AdMobAsV3::onInterstitialFailed);
        interstitial_->addEventListener(AdEvent::OPENED, this, &AdMobAsV3::onInterstitialOpened);
        interstitial_->addEventListener(AdEvent::CLOSED, this, &AdMobAsV3::onInterstitialClosed);
        interstitial_->addEventListener(AdEvent::LEFT_APPLICATION, this, &AdMobAsV3::onInterstitialLeft);
        if (preload_) {
            log("preloading interstitial");
            loadInterstitialAd(false, 0, true);
        }
    }
    // With an empty id or no support rewarded_ stays null: loadReward() then does nothing and
    // showRewardAd() answers FAILED_LOAD, unless showAds_ is down, when it returns silently.
    if (!rewardedId_.empty() && ads_->rewardedSupported()) {
        rewarded_ = ads_->createRewardedVideo();
        rewarded_->addEventListener(AdEvent::LOADED, this, &AdMobAsV3::onRewardLoaded);
        rewarded_->addEventListener(AdEvent::FAILED, this, &AdMobAsV3::onRewardFailed);
        rewarded_->addEventListener(AdEvent::OPENED, this, &AdMobAsV3::onRewardOpened);
        rewarded_->addEventListener(AdEvent::VIDEO_STARTED, this, &AdMobAsV3::onRewardStarted);
        rewarded_->addEventListener(AdEvent::LEFT_APPLICATION, this, &AdMobAsV3::onRewardLeft);
        rewarded_->addEventListener(AdEvent::CLOSED, this, &AdMobAsV3::onRewardClosed);
        rewarded_->addEventListener(AdEvent::REWARD, this, &AdMobAsV3::onRewardGranted);
        loadReward();
    }
    if (!bannerId_.empty()) banner_ = ads_->createBanner(engine::Advertising::BannerSize::Smart, bannerId_);
    if (auto s = stage()) {
        s->addEventListener(Event::DEACTIVATE, this, &AdMobAsV3::onDeactivate);
        s->addEventListener(Event::EXITING, this, &AdMobAsV3::onExiting);
        s->addEventListener(Event::ACTIVATE, this, &AdMobAsV3::onActivate);
    }
}

// Consent is read again for every request, so a changed value counts from the next load on.
engine::AdRequest AdMobAsV3::newRequest() { return requests_.build(consent_()); }

// Application notices.

void AdMobAsV3::onDeactivate(Event&) {
    log("onDeactivate AdMob");
    showAds_ = false;
    // Tells the background apart from exiting, which lowers only showAds_. In this mode the
    // interstitial wait is extended and the cover's frame count stands still.
    deactivateMode_ = true;
}

void AdMobAsV3::onExiting(Event&) {
    log("onExiting AdMob");
    showAds_ = false;
}

void AdMobAsV3::onActivate(Event&) {
    log("onActivate AdMob");
    // Showings compare the clock with this moment, so an advert is not put up immediately after
    // the user returns.
    timerLastActivate_ = now();
    showAds_ = true;
    deactivateMode_ = false;
    // A wait still running on return is given up: its caller gets FAILED_LOAD and TIMER_ENDED
    // instead of a late advert.
    if (timer_ && timer_->running()) {
        stopTimer();
        dispatch(FAILED_LOAD);
        dispatch(TIMER_ENDED);
    }
}

void AdMobAsV3::stopTimer() {
    if (timer_) {
        timer_->stop();
        // Listeners go before the timer is released, so no completion event can reach the manager
        // for a timer that was cancelled.
        timer_->removeListenersOf(this);
    }
    timer_.reset();
    timerUse_ = TimerUse::None;
}

// Banners.

void AdMobAsV3::showAdTop() { showBanner(engine::BannerAd::Vertical::Top); }
void AdMobAsV3::showAdBottom() { showBanner(engine::BannerAd::Vertical::Bottom); }

void AdMobAsV3::showBanner(engine::BannerAd::Vertical vertical) {
    // These cases return without an event; the caller is not told that no banner will come.
    if (!showAds_ || !isSupported() || !setUpDone_) return;
    if (bannerId_.empty()) {
        log("[WARNING] no banner Id set in constructor!");
        return;
    }
    // A destroyed banner view is made again for the next showing.
    if (!banner_) banner_ = ads_->createBanner(engine::Advertising::BannerSize::Smart, bannerId_);
    // The same banner object is reused between showings, so old listeners are dropped first, or
    // each event would be handled once per showing.
    banner_->removeListenersOf(this);
    banner_->load(newRequest());
    banner_->addEventListener(AdEvent::LOADED, this, &AdMobAsV3::onBannerLoaded);
    banner_->addEventListener(AdEvent::FAILED, this, &AdMobAsV3::onBannerFailed);
    banner_->setPosition(vertical);
    bool top = vertical == engine::BannerAd::Vertical::Top;
    log(top ? "->display ad top..." : "->display ad bottom center...");
    bannerPosition_ = top ? "top" : "bottom";
    banner_->addEventListener(AdEvent::OPENED, this, &AdMobAsV3::onBannerOpened);
    banner_->addEventListener(AdEvent::LEFT_APPLICATION, this, &AdMobAsV3::onBannerLeft);
    banner_->addEventListener(AdEvent::CLOSED, this, &AdMobAsV3::onBannerClosed);
    banner_->show();
}

void AdMobAsV3::onBannerLoaded(Event&) {
    log("Banner Received");
    int w = banner_ ? banner_->widthInPixels() : 0;
    int h = banner_ ? banner_->heightInPixels() : 0;
    log("Banner Dimensions: " + text(w) + " x " + text(h));
    removeStrips();
    int screenHeight = Platform::installed() ? Platform::services().device().screenHeight() : 0;
    // Converts device pixels into stage units. A stage 1280 high on a screen of 640 pixels gives
    // 2, so the 8-pixel strip becomes 16 units. With an unknown screen height one pixel counts as
    // one unit.
    double factor = screenHeight > 0 ? stageHeight_ / screenHeight : 1;
    double subHeight = (h + SUB_BANNER_SPACE) * factor;
    double secondHeight = kSecondStripHeight * factor;
    subBannerStrip_ = filledRect(stageWidth_, subHeight, kSubBannerColor);
    secondStrip_ = filledRect(stageWidth_, secondHeight, kSecondStripColor);
    if (bannerPosition_ == "top") {
        subBannerStrip_->setY(0);
        secondStrip_->setY(subHeight);
    } else {
        subBannerStrip_->setY(stageHeight_ - subHeight);
        // The coloured strip lies on the game's side of the black one. On a stage 800 high with a
        // black strip of 100 and a coloured one of 16, they start at 700 and 684; at the top they
        // start at 0 and 100.
        secondStrip_->setY(stageHeight_ - subHeight - secondHeight);
    }
    addStrips();
}

void AdMobAsV3::onBannerFailed(Event& e) {
    log("Error receiving banner ad, error code: " + text(static_cast<AdEvent&>(e).errorCode));
}
void AdMobAsV3::onBannerOpened(Event&) { log("Banner Opened"); }
void AdMobAsV3::onBannerClosed(Event&) { log("Banner Closed."); }

void AdMobAsV3::onBannerLeft(Event&) {
    log("Banner Leave Application.");
    dispatch(LEAVE_APPLICATION);
    if (banner_) banner_->hide();
}

void AdMobAsV3::addStrips() {
    auto s = stage();
    if (!s) return;
    for (auto& strip : {subBannerStrip_, secondStrip_})
        if (strip) s->addChild(strip);
}

void AdMobAsV3::removeStrips() {
    // Only taken off the stage: the shapes are kept, so setVisibility(true) can put the same ones
    // back without a new load.
    removeFromParent(subBannerStrip_);
    removeFromParent(secondStrip_);
}

void AdMobAsV3::refreshAd() {
    log("Refreshing banner ad.");
    if (banner_) banner_->load(newRequest());
}

void AdMobAsV3::setVisibility(bool visibility) {
    log("Toggle visibility.");
    bannerVisible_ = visibility;
    if (!banner_) {
        log("cant change visibility - do you have an ad loaded?");
        removeStrips();
        return;
    }
    if (visibility) {
        addStrips();
        banner_->show();
    } else {
        removeStrips();
        banner_->hide();
    }
}

void AdMobAsV3::toggleAdVisibility() {
    bool before = bannerVisible_;
    setVisibility(!before);
    // Without a banner nothing was toggled, so the flag goes back and the next toggle starts from
    // the old state.
    if (!banner_) bannerVisible_ = before;
}

void AdMobAsV3::destroyAd() {
    log("Destroying ad.**");
    if (banner_) {
        // Done before destroy(), so that events sent while the banner goes down do not come back
        // here.
        banner_->removeListenersOf(this);
        banner_->destroy();
        banner_.reset();
    }
    bannerPosition_.clear();
    removeStrips();
    // Sent even when there was no banner, so listeners must accept it at any time, also ahead of
    // an interstitial.
    dispatch(DESTROY_BANNER);
    log("->ad destroyed");
}

void AdMobAsV3::timerHandlerEndDestroyBannerStart(int destroyAdDelayMilliSecond) {
    // A delay of 1000 starts the timer; 999 destroys the banner within this call, and then no
    // TIMER_ENDED is sent.
    if (destroyAdDelayMilliSecond > 999) {
        log("start, timerHandlerEndDestroyBannerStart function");
        stopTimer();
        timer_ = std::make_unique<engine::Timer>(Platform::motion(), destroyAdDelayMilliSecond, 1);
        timerUse_ = TimerUse::DestroyBanner;
        timer_->addEventListener(engine::TimerEvent::TIMER, this, &AdMobAsV3::timerHandlerEndDestroyBanner);
        timer_->start();
    } else {
        destroyAd();
        log("failed starting timerHandlerEndDestroyBannerStart function because the delay is below 1 second");
    }
}

void AdMobAsV3::timerHandlerEndDestroyBanner(Event&) {
    log("end, timerHandlerEndDestroyBanner function");
    // The one-shot timer ends here; it is let go after its own dispatch.
    if (timer_) timer_->removeListenersOf(this);
    timerUse_ = TimerUse::None;
    // Listeners hear TIMER_ENDED first and DESTROY_BANNER after it.
    dispatch(TIMER_ENDED);
    destroyAd();
}

// Rewarded videos.

void AdMobAsV3::loadReward() {
    if (rewarded_) rewarded_->load(rewardedId_, newRequest());
}

void AdMobAsV3::showRewardAd() {
    if (!showAds_) return;
    if (!ads_ || !ads_->rewardedSupported()) {
        log("Reward Ad not supported");
        dispatch(FAILED_LOAD);
        return;
    }
    // show() stands last, so it is tried only when a video is loaded and the pause after
    // activation is over. If it returns false, the request ends in FAILED_LOAD like the other
    // cases.
    if (rewarded_ && rewarded_->isLoaded() && now() - timerLastActivate_ > ACTIVATE_TIME_DELAY_REWARD &&
        rewarded_->show()) {
        log("Show Reward Ad");
        return;
    }
    dispatch(FAILED_LOAD);
    log("The rewarded video is not yet preloaded!");
}

void AdMobAsV3::onRewardLoaded(Event&) { log("Reward Received"); }

void AdMobAsV3::onRewardFailed(Event& e) {
    log("ERROR receiving Reward Ad, error code: '" + text(static_cast<AdEvent&>(e).errorCode) + "'");
    dispatch(FAILED_LOAD);
}

void AdMobAsV3::onRewardOpened(Event&) {
    log("Reward Opened");
    dispatch(REWARDED_OPENED);
    rewardReceived_ = false;
}

void AdMobAsV3::onRewardStarted(Event&) {
    log("Reward video started.");
    dispatch(REWARDED_STARTED);
    rewardReceived_ = false;
}

void AdMobAsV3::onRewardGranted(Event& e) {
    auto& reward = static_cast<AdEvent&>(e);
    log("Reward amount " + text(reward.rewardAmount) + " won for type " + reward.rewardType);
    dispatch(REWARDED_REWARDED);
    // Raised after the dispatch, so the flag still has its former value while REWARDED_REWARDED is
    // handled. It outlasts the closing and is lowered when the next video opens or starts.
    rewardReceived_ = true;
}

void AdMobAsV3::onRewardClosed(Event&) {
    log("Rewarded video closed.");
    dispatch(REWARDED_CLOSED);
    // Raised here without waiting for the ACTIVATE notice, which may not have arrived when the
    // video closes.
    showAds_ = true;
    log("Preloading next reward");
    loadReward();
}

void AdMobAsV3::onRewardLeft(Event&) {
    log("Leave Application.");
    dispatch(LEAVE_APPLICATION);
    log("preloading next reward");
    loadReward();
}

// Interstitials.

bool AdMobAsV3::readyToShow() const {
    return interstitial_ && interstitial_->isLoaded() && showAds_ && now() - timerLastActivate_ > ACTIVATE_TIME_DELAY;
}

// Shows the loaded interstitial if it may be shown now, and counts it.
bool AdMobAsV3::showReady() {
    if (!readyToShow() || !interstitial_->show()) return false;
    // Stays up until the interstitial reports CLOSED or FAILED, and makes showInterstitialAd()
    // turn further requests away meanwhile.
    presenting_ = true;
    ++interstialShowedUp();
    return true;
}

// A preload only loads and starts no timer. Without preload or autoDisplay the call starts a wait
// whose handler shows the advert. With showAds_ down it returns without an event.
void AdMobAsV3::loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload) {
    if (!showAds_) return;
    if (!interstitial_) {
        log("Interstitials Ad not supported");
        dispatch(FAILED_LOAD);
        return;
    }
    if (interstialShowedUp() >= interstialShowedUpMax()) {
        log("reached Maximum Interstitial Limit");
        dispatch(FAILED_LOAD);
        return;
    }
    if (!autoDisplay && preload) {
        if (!interstitial_->load(newRequest())) dispatch(FAILED_LOAD);
        return;
    }
    if (!autoDisplay) {
        if (timerUse_ == TimerUse::Wait) return;  // the wait running now answers this caller too
        if (!isInterstitialReady()) {
            if (!interstitial_->load(newRequest())) {
                dispatch(FAILED_LOAD);
                return;
            }
            // One check per second: a maxDelaySecond of 5 looks after 1, 2, 3, 4 and 5 seconds,
            // and the timer's completion then reports the failure.
            startWait(1000, maxDelaySecond);
        } else {
            log("interstitial ready");
            // A loaded advert goes through the same timer handler, with a single tick after 3
            // seconds, so the caller is answered later in both cases.
            startWait(3000, 1);
        }
        return;
    }
    if (!interstitial_->load(newRequest())) {
        dispatch(FAILED_LOAD);
        return;
    }
    ++interstialShowedUp();
}

bool AdMobAsV3::isInterstitialReady() {
    // The pause after activation is not checked here, so an advert reported as ready can still be
    // refused by readyToShow().
    if (!showAds_) return false;
    if (interstitial_ && interstitial_->isLoaded()) {
        log("pending interstitial ready!");
        return true;
    }
    log("pending interstitial not ready!");
    return false;
}

void AdMobAsV3::startWait(double tickMs, int ticks) {
    stopTimer();
    timer_ = std::make_unique<engine::Timer>(Platform::motion(), tickMs, ticks);
    timerUse_ = TimerUse::Wait;
    timer_->addEventListener(engine::TimerEvent::TIMER, this, &AdMobAsV3::timerHandlerEndShowInterstitial);
    timer_->addEventListener(engine::TimerEvent::TIMER_COMPLETE, this,
                             &AdMobAsV3::timerHandlerEndShowInterstitialStopped);
    timer_->start();
}

void AdMobAsV3::timerHandlerEndShowInterstitial(Event&) {
    if (interstitial_ && interstitial_->isLoaded() && showAds_) {
        // Stopped before the showing, which also drops the completion listener; otherwise a wait
        // that succeeded on its last tick would report FAILED_LOAD as well.
        stopTimer();
        showInterstitialAd();
        log("timer interstitial stopped");
    } else if (!showAds_ && deactivateMode_) {
        log("timer is extended");
        // Time in the background does not use the wait up.
        if (timer_ && timer_->repeatCount() > 0) {
            // Each tick spent in the background adds one: a wait of 5 ticks with two of them in
            // the background ends after 7.
            timer_->setRepeatCount(timer_->repeatCount() + 1);
            timer_->start();  // a timer on its last tick has stopped already; it goes on from its count
        }
    } else {
        log("timer interstitial not ready");
    }
}

void AdMobAsV3::timerHandlerEndShowInterstitialStopped(Event&) {
    if (timer_) timer_->removeListenersOf(this);
    timerUse_ = TimerUse::None;
    dispatch(FAILED_LOAD);
    dispatch(TIMER_ENDED);
    log("Timer interstitial ended");
}

void AdMobAsV3::showInterstitialAd(bool displayLoadMc) {
    if (!showAds_) return;
    if (!interstitial_) {
        log("Interstitials not supported");
        dispatch(FAILED_LOAD);
        return;
    }
    // One showing at a time: a second request while a cover runs or an interstitial is on its
    // way is answered by the first one's SCREEN_DISMISSED or FAILED_LOAD.
    if (coverTicking_ || presenting_) {
        log("interstitial already pending");
        return;
    }
    log("pending interstitial showed!");
    // Comes before both ways of showing, so the banner and its strips are gone even if the
    // interstitial then fails.
    destroyAd();
    if (displayLoadMc) return startCover();
    if (!showReady()) {
        log("interstitial not ready or loadinterstitial was set autodisplay to true");
        dispatch(FAILED_LOAD);
    }
}

void AdMobAsV3::startCover() {
    auto s = stage();
    if (units_.makeLoading) loading_ = units_.makeLoading();
    if (loading_ && s) {
        loading_->setName(LOADING_NAME);
        loading_->setPosition(0, 0);
        // A cover without content has no size to scale from, so it is left as it is.
        if (loading_->width() > 0 && loading_->height() > 0) {
            loading_->setWidth(stageWidth_);
            loading_->setHeight(stageHeight_);
        }
        s->addChild(loading_);
    }
    coverFrames_ = 0;
    coverProgress_ = 0;
    coverTicking_ = true;
    if (s) coverListener_ = s->addEventListener(Event::ENTER_FRAME, [this](Event& e) { coverTick(e); });
}

void AdMobAsV3::stopCoverTicks() {
    if (!coverTicking_) return;
    // Lowered first, so a tick already under way returns at its first check, and a second call
    // does nothing.
    coverTicking_ = false;
    if (auto s = stage()) s->removeEventListener(Event::ENTER_FRAME, coverListener_);
    coverListener_ = 0;
}

// Advances the cover's bar and tries the showing when it is full. Each problem is thrown and ends
// in the one handler below, which stops the ticks and reports the failure, so a broken cover
// cannot leave the caller without an answer.
void AdMobAsV3::coverTick(Event&) {
    if (!coverTicking_) return;
    try {
        if (!loading_ || !loading_->stage()) throw std::runtime_error("the loading cover is gone");
        if (!interstitial_) throw std::runtime_error("the interstitial is gone");
        if (!deactivateMode_) ++coverFrames_;
        auto s = stage();
        double rate = s ? s->frameRate() : 30;
        // Progress counts frames, not time: at 30 frames per second the cover needs 90, so frame
        // 45 gives 0.5 and frame 90 gives 1. Slow frames make it last longer.
        coverProgress_ = coverFrames_ / (rate * kCoverSeconds);
        auto bar = loading_->getChildByPath("progress_bar.bar");
        if (!bar) throw std::runtime_error("the loading cover has no progress_bar.bar");
        bar->setScaleX(coverProgress_);
        // Frame 89 of 90 gives 98 here and waits on; frame 90 gives 100 and goes on to the
        // showing.
        if (std::floor(coverProgress_ * 100) < 100) return;
        stopCoverTicks();
        if (!showReady()) {
            log("interstitial not ready or loadinterstitial was set autodisplay to true");
            endCoverWithoutAdvert();
        }
    } catch (const std::exception&) {
        log("showLoadingCallBack error");
        stopCoverTicks();
        endCoverWithoutAdvert();
    }
}

void AdMobAsV3::endCoverWithoutAdvert() {
    dispatch(FAILED_LOAD);
    dispatch(TIMER_ENDED);
    // The events go out at once; the cover stays for 0.9 s and then fades for 0.1 s.
    if (loading_ && loading_->stage()) later(kFadeDelay, [this] { fadeCoverThenClose(); });
}

void AdMobAsV3::fadeOut(const std::shared_ptr<engine::DisplayObject>& object, std::function<void()> then) {
    object->setAlpha(1);
    engine::Tween::to(Platform::motion(), object, kFadeDuration, {.alpha = 0, .ease = engine::Ease::linear, .onComplete = std::move(then)});
}

void AdMobAsV3::fadeCoverThenClose() {
    // The cover may have been removed during the delay, for example by a failed load; closing
    // still runs, so that the black rectangle is cleared.
    if (!loading_ || !loading_->stage()) return closeMcLoading();
    std::weak_ptr<char> alive = alive_;
    fadeOut(loading_, [this, alive] {
        if (!alive.expired()) closeMcLoading();
    });
}

void AdMobAsV3::closeMcLoading() {
    log("closeMcLoading called");
    // The black rectangle outlives the cover by this delay, then fades by itself.
    later(kFadeDelay, [this] { removeTransition(); });
    removeFromParent(loading_);
    loading_.reset();
}

// Fades the black rectangle away and removes it.
void AdMobAsV3::removeTransition() {
    if (!transitionRec_ || !transitionRec_->stage()) {
        log("transitionRec doesnt exist");
        return;
    }
    // Held weakly, so the callback does not keep the rectangle alive. It uses nothing of the
    // manager and needs no alive_ check.
    std::weak_ptr<engine::Shape> rec = transitionRec_;
    fadeOut(transitionRec_, [rec] { removeFromParent(rec.lock()); });
}

void AdMobAsV3::onInterstitialLoaded(Event&) { log("Interstitial Received"); }

void AdMobAsV3::onInterstitialFailed(Event& e) {
    log("ERROR receiving Interstitial Ad, error code: '" + text(static_cast<AdEvent&>(e).errorCode) + "'");
    // Lowered before the dispatch, so this flag does not block a listener that asks for another
    // showing.
    presenting_ = false;
    dispatch(FAILED_LOAD);
    if (loading_ && loading_->stage()) {
        // The countdown must stop with the cover, or the next tick would find it missing and
        // report a second failure.
        stopCoverTicks();
        removeFromParent(loading_);
        loading_.reset();
    }
}

void AdMobAsV3::onInterstitialOpened(Event&) {
    log("Interstitial Opened");
    dispatch(SCREEN_PRESENTED);
    log("Adding black transition scene");
    if (auto s = stage()) {
        // An earlier rectangle may still be waiting for its fade; removing it keeps a single one
        // on the stage.
        removeFromParent(transitionRec_);
        transitionRec_ = filledRect(s->stageWidth(), s->stageHeight(), 0x000000);
        s->addChild(transitionRec_);
    }
    if (loading_ && loading_->stage())
        for (int i = 0; i < loading_->numChildren(); ++i) {
            auto child = loading_->getChildAt(i);
            // Only texts and clips are hidden, such as the progress bar; other children stay
            // visible as the cover's background.
            if (std::dynamic_pointer_cast<engine::TextField>(child) || std::dynamic_pointer_cast<engine::Clip>(child))
                child->setVisible(false);
        }
}

void AdMobAsV3::onInterstitialClosed(Event&) {
    log("Interstitial Closed.");
    presenting_ = false;
    dispatch(SCREEN_DISMISSED);
    if (preload_) {
        // loadInterstitialAd() returns at once while this is down, and the ACTIVATE notice may
        // still be on its way.
        showAds_ = true;
        log("preloading next interstitial");
        loadInterstitialAd(false, 0, true);
    }
    // With a cover, the cover fades first and closeMcLoading() then clears the rectangle: 0.9 +
    // 0.1 + 0.9 + 0.1, about 2 s in all. Without one, the rectangle is gone after about 1 s.
    later(kFadeDelay, [this] {
        if (loading_ && loading_->stage()) {
            fadeCoverThenClose();
        } else if (transitionRec_ && transitionRec_->stage()) {
            std::weak_ptr<engine::Shape> rec = transitionRec_;
            fadeOut(transitionRec_, [rec] { removeFromParent(rec.lock()); });
        }
    });
}

void AdMobAsV3::onInterstitialLeft(Event&) {
    log("Leave Application.");
    dispatch(LEAVE_APPLICATION);
    if (preload_) {
        log("preloading next interstitial");
        // Unlike closing, leaving does not raise showAds_, so if the application is already
        // deactivated this call does nothing and the preload waits for the closing.
        loadInterstitialAd(false, 0, true);
    }
}

}  // namespace game
