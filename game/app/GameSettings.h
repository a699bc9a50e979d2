#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"

namespace game {

// The settings the game itself reads (the rest belong to the platform services).
struct GameSettings {
    std::string androidInterstitial;  // AdMob interstitial ad-unit identifier
    std::string gameKey;              // the cross-promotion game key
    std::vector<std::string> adTestDevices;  // AdMob test-device identifiers, in every request
    // Makes a clip of the game's symbol library by name (the ad manager's loading cover).
    std::function<std::shared_ptr<engine::Clip>(const std::string&)> makeClip;
};

}  // namespace game
