/*
 * Slides the title and the play button into place, then leads from the play press to "game2", with
 * an interstitial ad in between when ads are supported. For the ad, onPlay turns the sound off,
 * sets the preloader flag and waits for either the dismissed or the failed event. Both events end
 * in onAdvertDone, which undoes those changes and goes on, so a failed ad does not block the game.
 */
#include "game/ui/UIStartPage.h"

#include "engine/motion/Tween.h"
#include "game/app/RootScene.h"
#include "game/ui/ButtonFeedback.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

using engine::PointerEvent;

// The ad object is reached through the root scene and can outlive this page, so listeners left on
// it would call into a destroyed object.
UIStartPage::~UIStartPage() {
    if (RootScene* root = RootScene::current(); root && root->adMob) root->adMob->removeListenersOf(this);
}

void UIStartPage::initialize() {
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &UIStartPage::onAdded);
}

void UIStartPage::onAdded(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::ADDED_TO_STAGE, this, &UIStartPage::onAdded);
    auto title = getChildByName("titleMc");
    auto play = getChildByName("playBtn");
    auto more = getChildByName("moreBtn");
    if (title) {
        // The authored position must be read before the title is moved, because it is where the
        // tween ends.
        double authoredY = title->y();
        title->setY(TITLE_START_Y);
        engine::Tween::to(title, 1, {.y = authoredY});
    }
    if (more) more->setX(BUTTONS_START_X);
    if (play) {
        double authoredX = play->x();
        play->setX(BUTTONS_START_X);
        // The delay equals the length of the title's tween, so the button starts to move as the
        // title arrives.
        engine::Tween::to(play, 1, {.x = authoredX, .delay = 1});
        play->addEventListener(PointerEvent::MOUSE_DOWN, this, &UIStartPage::onPlay);
        ButtonFeedback::attach(play);
    }
}

void UIStartPage::onPlay(PointerEvent&) {
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "ClickSound", 1);
    if (auto play = getChildByName("playBtn"))
        play->removeEventListener(PointerEvent::MOUSE_DOWN, this, &UIStartPage::onPlay);
    RootScene* root = RootScene::current();
    if (root && root->adMob && root->adMob->isSupported()) {
        root->activateSound(false);
        root->preloaderActive = 1;
        adListening_ = true;
        // Both listeners are in place before the ad is requested, so an outcome reported at once
        // is not missed.
        root->adMob->addEventListener(AdMobAsV3::SCREEN_DISMISSED, this, &UIStartPage::onAdvertDone);
        root->adMob->addEventListener(AdMobAsV3::FAILED_LOAD, this, &UIStartPage::onAdvertDone);
        root->adMob->showInterstitialAd(true);
        return;
    }
    goOn();
}

void UIStartPage::onAdvertDone(engine::Event&) {
    RootScene* root = RootScene::current();
    if (root && root->adMob && root->adMob->isSupported() && adListening_) {
        adListening_ = false;
        root->preloaderActive = 0;
        // Either outcome removes both listeners, since only one of them has fired and the other
        // would stay on the ad object.
        root->adMob->removeEventListener(AdMobAsV3::SCREEN_DISMISSED, this, &UIStartPage::onAdvertDone);
        root->adMob->removeEventListener(AdMobAsV3::FAILED_LOAD, this, &UIStartPage::onAdvertDone);
        root->activateSound(true);
    }
    goOn();
}

void UIStartPage::goOn() {
    if (RootScene* root = RootScene::current()) root->showScreen("game2");
}

}  // namespace game
