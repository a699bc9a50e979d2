#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Extensions;
class Host;
class Storage;

// Provides the simulated twin of every native extension, each driven by its entry of the
// `device` profile (`device.adId`, `device.ads`, `device.rater`, `device.promoPlugin`...), with
// its script verbs registered on the host. `storage` holds what an extension keeps across runs in
// its own store (without it, for the run only).
void provideSimulatedExtensions(Extensions& extensions, const nlohmann::json& device, Host& host,
                                Storage* storage = nullptr);

}  // namespace engine
