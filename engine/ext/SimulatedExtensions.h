#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Extensions;
class Host;

// Provides the simulated twin of every native extension, each driven by its entry of the
// `device` profile (`device.adId`, `device.ads`, `device.rater`, `device.promoPlugin`...), with
// its script verbs registered on the host.
void provideSimulatedExtensions(Extensions& extensions, const nlohmann::json& device, Host& host);

}  // namespace engine
