/*
 * Registers a numeric range for each listed setting that the given settings have, so that its
 * current value is checked at once and later merges are held to the same range.
 */
#include "engine/host/SettingLimits.h"

#include <utility>

namespace engine {

void limitShippedSettings(Settings& settings) {
    using Range = Settings::Range;
    constexpr double kMinute = 60 * 1000;
    const std::pair<const char*, Range> limits[] = {
        {"frameRate", {1, 1000}},
        {"http.connectTimeoutMs", {1, 10 * kMinute, true}},
        {"http.timeoutMs", {1, 60 * kMinute, true}},
        {"http.maxBodyBytes", {1024, 1024.0 * 1024 * 1024, true}},
        {"device.screen", {1, 16384, true}},
        {"device.screenInches", {1, 100}},
        {"device.ads.loadMs", {0, 10 * kMinute, true}},
        {"device.adId.delayMs", {0, 10 * kMinute, true}},
        {"device.year", {1970, 9999, true}},
        {"device.randomSeed", {0, 9007199254740991.0, true}},  // the whole numbers a double holds exactly
    };
    // A null value still counts as present, so an optional setting gets its limit before it holds
    // a number.
    for (const auto& [key, range] : limits)
        if (settings.has(key)) settings.limit(key, range);
}

}  // namespace engine
