#pragma once

#include <string>

namespace game {

// The settings the game itself reads (the rest belong to the platform services).
struct GameSettings {
    std::string androidInterstitial;  // AdMob interstitial ad-unit identifier
    std::string gameKey;              // the cross-promotion game key
};

}  // namespace game
