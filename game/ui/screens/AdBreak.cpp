/*
 * Wraps an advert in a pause and continues through a callback. One handler serves both ending
 * events, and the shared Pending keeps the listener ids and the callback alive after start
 * returns.
 */
#include "game/ui/screens/AdBreak.h"

#include <memory>

#include "game/app/RootScene.h"

namespace game {

namespace {

struct Pending {
    engine::ListenerId dismissed = 0;
    engine::ListenerId failed = 0;
    bool over = false;
    std::function<void()> done;
};

}  // namespace

bool AdBreak::start(std::function<void()> done) {
    RootScene* root = RootScene::current();
    if (!root || !root->adMob || !root->adMob->isSupported()) return false;
    root->activateSound(false);
    root->preloaderActive = 1;
    auto pending = std::make_shared<Pending>();
    pending->done = std::move(done);
    auto finish = [pending](engine::Event&) {
        // Set before the cleanup and the callback, so a second event cannot run `done` again.
        if (pending->over) return;
        pending->over = true;
        // The root is looked up again because it may have changed meanwhile; `done` runs even
        // without one.
        if (RootScene* r = RootScene::current(); r && r->adMob) {
            r->preloaderActive = 0;
            r->adMob->removeEventListener(AdMobAsV3::SCREEN_DISMISSED, pending->dismissed);
            r->adMob->removeEventListener(AdMobAsV3::FAILED_LOAD, pending->failed);
            r->activateSound(true);
        }
        if (pending->done) pending->done();
    };
    // Both listeners are in place before the advert is requested, so an immediate failure is not
    // missed.
    pending->dismissed = root->adMob->addEventListener(AdMobAsV3::SCREEN_DISMISSED, finish);
    pending->failed = root->adMob->addEventListener(AdMobAsV3::FAILED_LOAD, finish);
    root->adMob->showInterstitialAd(true);
    return true;
}

}  // namespace game
