#include "game/app/AdMobAsV3.h"

namespace game {

bool AdMobAsV3::initialised_ = false;

AdMobAsV3::AdMobAsV3(engine::Stage&, Units units) : units_(std::move(units)) { initialised_ = true; }

void AdMobAsV3::showInterstitialAd(bool) {
    engine::Event failed(FAILED_LOAD);
    dispatchEvent(failed);
}

}  // namespace game
