/*
 * Drives the run from the preloader to the screens. Frame 1 creates the ad manager, the promotion
 * layer, the leave dialog and a timer, then a per-frame tick fills the bar. At 100 percent a
 * one-second poll takes over and plays on to the start screen once the timer has fired and the
 * leave dialog is neither open for resuming nor in background mode. Promotion events and stage
 * activations share OrValoOutClick, which records that the sound was cut for a trip out of the
 * game and is still to be restored.
 */
#include "game/app/RootScene.h"

#include <cmath>
#include <exception>

#include "engine/display/Stage.h"
#include "engine/motion/Timers.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "engine/util/NumberText.h"
#include "game/app/BootUp.h"
#include "game/app/GameContext.h"
#include "game/app/GameEntry.h"
#include "game/app/Platform.h"
#include "game/orvalo/OrValo.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

using engine::Event;
using orvalo::OrValo;

namespace {
// The run's root scene and the settings it starts the services with.
struct RootState {
    // Not owned: the scene's constructor sets it and its destructor clears it.
    RootScene* current = nullptr;
    GameSettings settings;
};
RootState& state() { return GameContext::current().single<RootState>(); }
}  // namespace

RootScene::RootScene() { state().current = this; }

RootScene::~RootScene() {
    // The dispatcher is reached without an instance and can outlast the scene, so handlers bound
    // to this object must go with it.
    OrValo::DISPACHER.removeListenersOf(this);
    if (leaveui) leaveui->release();
    // The comparison matters when a second scene is built before the first one dies: current then
    // already points to the newer scene and must be left alone.
    if (auto* s = GameContext::current().find<RootState>(); s && s->current == this) s->current = nullptr;
}

RootScene* RootScene::current() { return state().current; }
// Has to be called before frame 1 runs, because frame1() reads the advert settings, the clip maker
// and the game key from here.
void RootScene::configure(GameSettings settings) { state().settings = std::move(settings); }

void RootScene::initialize() {
    setName("root");
    addFrameScript(1, [this] { frame1(); });
    addFrameScript(frameOfLabel("start"), [this] { frame2(); });
}

void RootScene::prepare() {
    // LOC doubles as the "done" flag, so the call in frame1() costs nothing when the tables were
    // built earlier.
    if (LOC) return;
    LOC = std::make_unique<loc::LocalizationGAMETITLE>();
    // The lambda keeps the raw LOC pointer, so LOC must not be replaced while locTx is still in
    // use.
    locTx = [loc = LOC.get()](const std::shared_ptr<engine::TextField>& tf, const std::string& key, int maxLine,
                              bool setY, const std::string& toCase) { loc->locText(tf, key, maxLine, setY, toCase); };
    loc::LocalizationGAMETITLE::instance();  // the table the dialogs and the loading cover use
}

int RootScene::frameOfLabel(const std::string& label) const {
    // A result of 0, from a missing timeline or label, falls back to frame 2, so the start script
    // is still attached to the frame right after the preloader.
    int f = timeline() ? timeline()->frameOf(label) : 0;
    return f ? f : 2;
}

void RootScene::frame1() {
    stop();
    addChild(BootUp::init());
    prepare();
    auto* stage = this->stage();
    AdMobAsV3::Units units;
    units.androidInterstitial = state().settings.androidInterstitial;
    units.width = stage ? stage->stageWidth() : engine::Stage::kDefaultWidth;
    units.height = stage ? stage->stageHeight() : engine::Stage::kDefaultHeight;
    units.preloadInterstitial = true;
    units.testDevices = state().settings.adTestDevices;
    // The maker is copied into the lambda, so the cover can be created later without reading the
    // settings again.
    if (auto make = state().settings.makeClip) units.makeLoading = [make] { return make("Loading"); };
    adMob = std::make_unique<AdMobAsV3>(*stage, units);
    OrValo::init(*this, state().settings.gameKey);
    orvaloInterstitial = false;
    listenToPromotion();
    OrValoOutClick = false;
    // Stage settings (top-left, exact fit, full screen) are the host's: it stretches the stage
    // to the whole window.
    addEventListener(Event::ENTER_FRAME, this, &RootScene::preloaderTick);
    totalFrameToLoad = frameLoaded = 0;
    percentage = 0;
    delaycount = delaycountDefault;
    if (auto bar = requireChild<engine::Container>("bar_content")) {
        if (auto loader = bar->requireChild<engine::TextField>("Loader_txt")) loader->setText("");
        if (auto fill = bar->requireChild<engine::Container>("loadbar.bar")) fill->setScaleX(0);
    }
    interstitialSkip = 0;
    preloaderActive = 1;
    // Fires once after delaycount seconds, 5 * 1000 = 5000 ms by default, independently of the
    // frame count that fills the bar.
    timerPreloader_ = std::make_unique<engine::Timer>(Platform::motion(), delaycount * 1000.0, 1);
    timerPreloader_->addEventListener(engine::TimerEvent::TIMER, this, &RootScene::onTimerPreloader);
    timerPreloader_->start();
    // The dialog is placed once on the root timeline; it lives on the stage, not in the scene.
    leaveui = getChild<LeaveUi>("leaveui");
    if (!leaveui) leaveui = std::make_shared<LeaveUi>();
    // The shared pointer in leaveui keeps the dialog alive once the scene no longer holds it as a
    // child.
    removeChild(*leaveui);
    leaveui->init(*stage, *this);
    // The rating prompt's store and the advert cover's art are first wanted on the start screen:
    // they are made from the next tick, off the preloader's first frame. The cover and the curtain
    // come at a tap and fill the screen: their art is kept made. The screens' art lists follow, a
    // screen a tick.
    std::weak_ptr<engine::DisplayObject> self = shared_from_this();
    // The call can come after the scene has gone, so it holds a weak reference and gives up when
    // the scene is destroyed or off the stage.
    engine::delayedCall(Platform::motion(), 0, [self] {
        auto root = std::static_pointer_cast<RootScene>(self.lock());
        if (!root || !root->stage()) return;
        root->createRateBox();
        // Made on the worker after the start screen's art.
        keepSymbolArt("Loading", {1});
        keepSymbolArt("UITransitionPage", {1, 2, 3});
        listScreenArt();
    });
    setPreloaderTexts();
    if (auto bar = requireChild<engine::Clip>("bar_content")) bar->gotoAndStop(2);
}

void RootScene::createRateBox() {
    // Depends on adMob, which frame1() creates before scheduling this call. An existing rateBox is
    // kept, so launches are not reported by two objects.
    if (!advertsSupported() || rateBox) return;
    auto* stage = this->stage();
    if (!stage) return;
    countPlay = 0;
    auto* rater = Platform::services().extensions().find<engine::AppRater>();
    auto& table = loc::LocalizationGAMETITLE::instance();
    if (Platform::services().device().manufacturer().find("Android") != std::string::npos) {
        engine::Log::write("[rating] android enabled");
        rateBox = std::make_unique<RateBoxExample>(*stage, rater, &table);
    } else {
        rateBox = std::make_unique<RateBoxExample>(*stage, rater, &table, RateBoxExample::Params{.applicationId = ""});
        rateBox->enableInlineStoreView();
    }
}

void RootScene::setPreloaderTexts() {
    auto bar = getChild<engine::Container>("bar_content");
    if (!bar) return;
    if (auto f = bar->requireChild<engine::TextField>("loading")) locTx(f, LOC->IDS_TR_LOADING, 1, true, "caseUp");
    if (auto f = bar->requireChild<engine::TextField>("wait")) locTx(f, LOC->IDS_TR_PLEASE_WAIT, 1, true, "caseNo");
}

void RootScene::onTimerPreloader(Event&) {
    preloaderActive = 0;
    // Opens the gate that leavePoll() checks; a full bar alone does not start the game.
    interstitialSkip = 1;
}

void RootScene::preloaderTick(Event&) {
    try {
        // Frames that pass before the boot step is ready are not counted, so the bar stays empty
        // until then.
        if (!BootUp::instance().isInit()) return;
        OrValo::initByEvent();
        double rate = stage() ? stage()->frameRate() : 30;
        // Progress counts frames, not loaded data. At 30 frames a second and 5 seconds the total
        // is 150, so tick 75 gives 0.5 and shows 50%, and tick 150 reaches 100 and ends the count.
        totalFrameToLoad = int(rate * delaycount);
        ++frameLoaded;
        percentage = double(frameLoaded) / totalFrameToLoad;
        int percent = int(std::floor(percentage * 100));
        auto bar = getChild<engine::Container>("bar_content");
        if (bar) {
            if (auto loader = bar->requireChild<engine::TextField>("Loader_txt"))
                loader->setText(engine::NumberText::format(percent) + "%");
            if (auto fill = bar->requireChild("loadbar.bar")) fill->setScaleX(percentage);
        }
        if (percent >= 100) {
            // Unhooked first, so no later frame can create a second poll timer over this one.
            removeEventListener(Event::ENTER_FRAME, this, &RootScene::preloaderTick);
            intervalWaitLoadGame_ = std::make_unique<engine::Timer>(Platform::motion(), 1000, 0);
            intervalWaitLoadGame_->addEventListener(engine::TimerEvent::TIMER, this, &RootScene::leavePoll);
            intervalWaitLoadGame_->start();
        }
    } catch (const std::exception& e) {
        // A service not ready yet: the tick runs again next frame.
        engine::Log::write(std::string("[RootScene] the preloader waits a frame: ") + e.what());
    }
}

void RootScene::leavePoll(Event&) {
    // Tested afresh on each poll, so an open resume panel or a stay in the background delays the
    // start by another second each time.
    if (interstitialSkip != 1 || (leaveui && (leaveui->resumeOn || leaveui->backgroundMode))) return;
    preloaderActive = 0;
    // Without this stop the next poll would call play() again and move the timeline off the start
    // screen.
    intervalWaitLoadGame_->stop();
    play();
    warmScreenAfter("start");
}

void RootScene::showScreen(const std::string& label) {
    gotoAndStop(label);
    warmScreenAfter(label);
}

void RootScene::frame2() {
    if (advertsSupported() && rateBox) {
        // The conditions are checked before this visit is counted, so the event added below can
        // raise the prompt on a later visit at the earliest.
        if (rateBox->areRatingConditionsMet() && !rateBox->didRateCurrentVersion()) rateBox->showRatingDialog();
        rateBox->incrementEventCounter();
    }
    ++countPlay;
    stop();
}

bool RootScene::musicToggleOn() const {
    auto toggle = std::dynamic_pointer_cast<engine::Clip>(getChildByPath("btnSounds.btnMusic"));
    // Frame 1 of the toggle stands for "on". A screen without the toggle counts as off, so music
    // is not started there.
    return toggle && toggle->currentFrame() == 1;
}

void RootScene::activateSound(bool activate) {
    // Frame 1 is the preloader, where requests in both directions are ignored.
    if (currentFrame() == 1) return;
    if (activate) {
        if (musicToggleOn()) SoundPlayControl::playSoundMethod(SoundPlayControl::BG, "BGM");
    } else {
        SoundPlayControl::stopSoundMethod(SoundPlayControl::BG);
        SoundPlayControl::stopAll();
    }
}

void RootScene::btnLinkHandler(engine::PointerEvent* event) {
    if (event) event->stopPropagation();
    // Hidden while the panel is open; orvMoreAppsDismissed() shows the adverts again.
    if (adMob) adMob->setVisibility(false);
    OrValo::showMoreGamesApp(*this);
    engine::Log::write("btnLinkHandler called");
}

void RootScene::listenToPromotion() {
    auto& d = OrValo::DISPACHER;
    d.addEventListener(OrValo::MOREAPPS_CLICKED, this, &RootScene::orvMoreAppsClicked, false, 10);
    d.addEventListener(OrValo::MOREAPPS_DISMISSED, this, &RootScene::orvMoreAppsDismissed, false, 10);
    d.addEventListener(OrValo::BANNER_CLICKED, this, &RootScene::orvBannerClicked, false, 10);
    d.addEventListener(OrValo::INTERSTITIAL_CLICKED, this, &RootScene::orvInterstitialsClicked, false, 10);
    d.addEventListener(OrValo::INTERSTITIAL_DISMISSED, this, &RootScene::orvInterstitialsDismissed, false, 10);
    d.addEventListener(OrValo::INTERSTITIAL_DISPLAYED, this, &RootScene::orvInterstitialsDisplayed, false, 10);
}

void RootScene::playerWentOut(Event& e) {
    engine::Log::write(" +[EVENT]:" + e.type());
    // Marks the sound as owed to the player. Either the panel's dismissal or the next activation
    // pays it back and clears the flag.
    OrValoOutClick = true;
    activateSound(false);
    orvaloInterstitial = true;
    armOnActivate();
}

void RootScene::orvMoreAppsClicked(Event& e) { playerWentOut(e); }
void RootScene::orvBannerClicked(Event& e) { playerWentOut(e); }
void RootScene::orvInterstitialsClicked(Event& e) { playerWentOut(e); }

void RootScene::orvInterstitialsDisplayed(Event& e) {
    engine::Log::write(" +[EVENT]:" + e.type());
    // Being displayed is not a click, so OrValoOutClick and the sound are left as they are.
    orvaloInterstitial = true;
    armOnActivate();
}

void RootScene::orvMoreAppsDismissed(Event& e) {
    engine::Log::write(" +[EVENT]:" + e.type());
    // When the activation came first the flag is already down, and the music is not started a
    // second time.
    if (OrValoOutClick) {
        activateSound(true);
        OrValoOutClick = false;
    }
    if (adMob) adMob->setVisibility(true);
}

void RootScene::orvInterstitialsDismissed(Event& e) {
    engine::Log::write(" +[EVENT]:" + e.type());
    OrValoOutClick = false;
    if (adMob) adMob->setVisibility(true);
    orvaloInterstitial = false;
}

void RootScene::armOnActivate() {
    // An interstitial that is displayed and then clicked gets here twice; the flag keeps it to one
    // listener until orvaloOnActivate() disarms it.
    if (onActivateArmed_ || !stage()) return;
    onActivateArmed_ = true;
    stage()->addEventListener(Event::ACTIVATE, this, &RootScene::orvaloOnActivate);
}

void RootScene::orvaloOnActivate(Event&) {
    onActivateArmed_ = false;
    if (stage()) stage()->removeEventListener(Event::ACTIVATE, this, &RootScene::orvaloOnActivate);
    if (OrValoOutClick) {
        // While the resume panel is up the sound stays off until its tap, yet the flag is still
        // cleared, so this trip out is settled either way.
        if (!(leaveui && leaveui->resumeOn)) activateSound(true);
        OrValoOutClick = false;
    }
}

}  // namespace game
