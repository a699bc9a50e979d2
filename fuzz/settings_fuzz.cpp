// --config files and --set values come from the command line: any JSON over the shipped defaults,
// or any KEY=VALUE, must end in settings that the services read safely, or in a Settings::Error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/host/SettingLimits.h"
#include "engine/host/Settings.h"
#include "engine/services/Device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const nlohmann::json defaults = engine::Settings::fromFile(GLINTORA_ASSETS_DIR "/settings.json").tree();
    engine::Settings settings(defaults);
    engine::limitShippedSettings(settings);
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        nlohmann::json config = nlohmann::json::parse(text, nullptr, false);
        if (config.is_discarded())
            settings.assign(text);
        else
            settings.merge(config);
    } catch (const engine::Settings::Error&) {
        return 0;
    }
    // Read as the executable reads them.
    (void)settings.get<double>("frameRate");
    (void)settings.get<long>("http.connectTimeoutMs");
    (void)settings.get<long>("http.timeoutMs");
    (void)settings.get<size_t>("http.maxBodyBytes");
    nlohmann::json profile = nlohmann::json::object();
    for (auto& [key, value] : settings.at("device").items())
        if (!value.is_null()) profile[key] = value;
    engine::Device device(profile);
    (void)device.year();
    (void)device.random();
    return 0;
}
