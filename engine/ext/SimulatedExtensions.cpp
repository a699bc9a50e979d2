/*
 * Builds the simulated extensions from the device profile and hands them to the registry under
 * their interfaces, so callers ask for an interface and do not name the simulated class.
 */
#include "engine/ext/SimulatedExtensions.h"

#include "engine/ext/Extensions.h"
#include "engine/ext/SimulatedAppRater.h"
#include "engine/ext/SimulatedAdvertising.h"
#include "engine/ext/SimulatedAdvertisingId.h"
#include "engine/ext/SimulatedPromoPlugin.h"
#include "engine/host/Host.h"

namespace engine {

void provideSimulatedExtensions([[maybe_unused]] Extensions& extensions, [[maybe_unused]] const nlohmann::json& device,
                                [[maybe_unused]] Host& host, [[maybe_unused]] Storage* storage) {
    // One line per extension: extensions.provide<Interface>(std::make_shared<SimulatedX>(device..., host));
    extensions.provide<AppRater>(SimulatedAppRater::make(device, host, storage));
    // Without an `adId` entry the constructor receives a null JSON value, not an empty object, and
    // the extension is provided all the same.
    extensions.provide<AdvertisingIdExtension>(std::make_shared<SimulatedAdvertisingId>(device.value("adId", nlohmann::json()), host.runtime().timers()));
    provideSimulatedAdvertising(extensions, device, host);
    SimulatedPromoPlugin::provide(extensions, device, host);
}

}  // namespace engine
