#include "engine/services/Device.h"

#include <ctime>

#include "engine/util/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// A value for the log: text that is not UTF-8 (a --set from any bytes) is shown, never thrown.
std::string shown(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// The profile's value of `key` when it has the type of `fallback`, else `fallback`.
template <class T>
T field(const json& profile, const char* key, T fallback) {
    if (!profile.is_object() || !profile.contains(key)) return fallback;
    const json& value = profile[key];
    bool fits = std::is_same_v<T, bool> ? value.is_boolean()
                : std::is_arithmetic_v<T> ? value.is_number()
                                          : value.is_string();
    if (fits) return value.get<T>();
    Log::write(std::string("[Device] ignored device.") + key + " of the wrong type: " + shown(value));
    return fallback;
}

int screenSide(const json& profile, size_t index, int fallback) {
    if (!profile.is_object() || !profile.contains("screen")) return fallback;
    const json& screen = profile["screen"];
    if (screen.is_array() && screen.size() == 2 && screen[0].is_number() && screen[1].is_number())
        return screen[index].get<int>();
    if (index == 0) Log::write("[Device] ignored device.screen, not [width, height]: " + shown(screen));
    return fallback;
}

uint64_t seedOf(const json& profile) {
    if (profile.is_object() && profile.contains("randomSeed") && profile["randomSeed"].is_number())
        return profile["randomSeed"].get<uint64_t>();
    return std::random_device{}();
}

// A simulated disk's free bytes; absent or negative: the real disk.
std::optional<std::uintmax_t> freeDiskOf(const json& profile) {
    double bytes = field(profile, "freeDiskBytes", -1.0);
    return bytes >= 0 ? std::optional<std::uintmax_t>(std::uintmax_t(bytes)) : std::nullopt;
}

}  // namespace

Device::Device(const json& profile)
    : profile_(profile.is_object() ? profile : json::object()),
      manufacturer_(field<std::string>(profile, "manufacturer", "Android Linux")),
      platformVersion_(field<std::string>(profile, "platformVersion", "AND 33,0,0,0")),
      language_(field<std::string>(profile, "language", "en")),
      applicationId_(field<std::string>(profile, "applicationId", "com.glintora.nails")),
      screenWidth_(screenSide(profile, 0, 1280)),
      screenHeight_(screenSide(profile, 1, 768)),
      tablet_(field(profile, "tablet", false)),
      screenInches_(field(profile, "screenInches", 5.5)),
      documentsWritable_(field(profile, "documentsWritable", true)),
      printer_(field<std::string>(profile, "printer", "file")),
      freeDiskBytes_(freeDiskOf(profile)),
      fixedYear_(field(profile, "year", 0)),
      random_(seedOf(profile)) {}

int Device::year() const {
    if (fixedYear_ > 0) return fixedYear_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

double Device::random() {
    // The top 53 bits as a fraction: exactly uniform over the doubles of [0, 1), the same everywhere.
    return double(random_() >> 11) * 0x1.0p-53;
}

}  // namespace engine
