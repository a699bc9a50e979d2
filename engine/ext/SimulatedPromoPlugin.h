#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "engine/ext/PromoPlugin.h"

namespace engine {

class Extensions;
class Host;

// The publisher's plugin as the `device.promoPlugin` profile describes it: {supported (true),
// uniqueId, version ("1.1.129"), implementation ("simulated")}. "isSupported" answers
// `supported`; on a device where it is false every other call fails, as the real one does.
// Package removals come from the script verb `package-removed NAME`, reported only once the game
// asked for them with "addEventListener".
class SimulatedPromoPlugin : public PromoPlugin {
public:
    static constexpr const char* PACKAGE_REMOVED = "packagemanager:packageremoved";

    explicit SimulatedPromoPlugin(const nlohmann::json& profile);

    // Provides the plugin described by `device.promoPlugin`, with its script verb; a device
    // profile without that entry has no plugin.
    static void provide(Extensions& extensions, const nlohmann::json& device, Host& host);

    nlohmann::json call(const std::string& function, const nlohmann::json& args) override;
    void setStatusListener(StatusListener listener) override { listener_ = std::move(listener); }

    // What `package-removed NAME` does: "" when reported, else why not.
    std::string removePackage(const std::string& name);
    // Registers `package-removed` on the host.
    void registerScriptCommands(Host& host);

private:
    bool supported_;
    std::string uniqueId_;
    std::string version_;
    std::string implementation_;
    std::set<std::string> subscribed_;
    StatusListener listener_;
};

}  // namespace engine
