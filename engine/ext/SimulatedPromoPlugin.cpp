/*
 * Answers the game's named plugin calls from values read once out of the profile, and turns a
 * script command into a package-removal report. Subscribing through call() and setting the status
 * listener are separate steps, and a report needs both, in either order.
 */
#include "engine/ext/SimulatedPromoPlugin.h"

#include <stdexcept>

#include "engine/ext/Extensions.h"
#include "engine/host/Host.h"
#include "engine/util/Trace.h"

namespace engine {

namespace {

// Gives the fallback for a missing key, a null, or a value that does not convert, such as a text
// where a bool is wanted, so a malformed entry does not stop construction.
template <class T>
T field(const nlohmann::json& profile, const char* key, T fallback) {
    auto it = profile.find(key);
    if (it == profile.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

}  // namespace

SimulatedPromoPlugin::SimulatedPromoPlugin(const nlohmann::json& profile)
    : supported_(field(profile, "supported", true)),
      uniqueId_(field<std::string>(profile, "uniqueId", "simulated-device")),
      version_(field<std::string>(profile, "version", "1.1.129")),
      implementation_(field<std::string>(profile, "implementation", "simulated")) {}

void SimulatedPromoPlugin::provide(Extensions& extensions, const nlohmann::json& device, Host& host) {
    auto entry = device.find("promoPlugin");
    if (entry == device.end() || !entry->is_object()) return;
    auto plugin = std::make_shared<SimulatedPromoPlugin>(*entry);
    plugin->registerScriptCommands(host);
    extensions.provide<PromoPlugin>(plugin);
}

nlohmann::json SimulatedPromoPlugin::call(const std::string& function, const nlohmann::json& args) {
    // This has to come before the guard below, or the game could not ask the question on an
    // unsupported device without an exception.
    if (function == "isSupported") return supported_;
    if (!supported_) throw std::runtime_error("com.orvalo.Plugin is not supported on this device");
    if (function == "version") return version_;
    if (function == "implementation") return implementation_;
    if (function == "deviceUniqueId") return uniqueId_;
    if (function == "addEventListener") {
        if (!args.is_array() || args.empty() || !args[0].is_string())
            throw std::runtime_error("addEventListener needs an event type");
        // Subscribing twice counts once. Other event types are accepted too, though package
        // removal is the one reported here.
        subscribed_.insert(args[0].get<std::string>());
        return nullptr;
    }
    throw std::runtime_error("com.orvalo.Plugin has no function " + function);
}

std::string SimulatedPromoPlugin::removePackage(const std::string& name) {
    if (name.empty()) return "package-removed needs a package name";
    // The trace records the removal before the subscription is looked at, so it shows even when
    // the game is not told.
    Trace::emit("plugin", {{"event", PACKAGE_REMOVED}, {"packageName", name}});
    if (!subscribed_.contains(PACKAGE_REMOVED) || !listener_) return "";  // nobody asked: the removal goes unreported
    // The details travel as JSON text: the name a.b is sent as {"packageName":"a.b"}.
    listener_(PACKAGE_REMOVED, nlohmann::json{{"packageName", name}}.dump());
    return "";
}

void SimulatedPromoPlugin::registerScriptCommands(Host& host) {
    // The command holds a bare `this`, so the plugin must live for as long as the host can run it.
    host.addScriptCommand("package-removed", [this](const std::vector<std::string>& args) {
        if (args.size() != 1) return std::string("package-removed needs one package name");
        return removePackage(args[0]);
    });
}

}  // namespace engine
