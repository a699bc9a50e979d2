#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace engine {

// Facts about the device the game runs on, from the settings' `device` profile. Missing or
// mistyped keys take the defaults below (a mistyped one is logged). Besides the profile keys of
// the settings, `year` (a number) fixes the current year and `randomSeed` (a number) makes the
// random source repeat from run to run.
class Device {
public:
    explicit Device(const nlohmann::json& profile = nlohmann::json::object());

    const std::string& manufacturer() const { return manufacturer_; }        // "Android Linux"
    const std::string& platformVersion() const { return platformVersion_; }  // "AND 33,0,0,0"
    // The first three characters of the platform version: "AND", "IOS", ...
    std::string systemCode() const { return platformVersion_.substr(0, 3); }
    const std::string& language() const { return language_; }                // "en"
    const std::string& applicationId() const { return applicationId_; }
    int screenWidth() const { return screenWidth_; }                          // 1280
    int screenHeight() const { return screenHeight_; }                        // 768
    bool tablet() const { return tablet_; }                                   // false
    double screenInches() const { return screenInches_; }                     // 5.5
    bool documentsWritable() const { return documentsWritable_; }             // true
    const std::string& printer() const { return printer_; }                   // "file" or "none"
    // A simulated disk with this many bytes free (writes larger than that fail as on a full disk);
    // nothing: the real disk. From the profile's "freeDiskBytes" (-1: the real disk).
    std::optional<std::uintmax_t> freeDiskBytes() const { return freeDiskBytes_; }

    // The whole profile, for the simulated extensions that read their own entries.
    const nlohmann::json& profile() const { return profile_; }

    // The year of the local clock, unless the profile fixes it.
    int year() const;
    // Uniform in [0, 1).
    double random();

private:
    nlohmann::json profile_;
    std::string manufacturer_;
    std::string platformVersion_;
    std::string language_;
    std::string applicationId_;
    int screenWidth_;
    int screenHeight_;
    bool tablet_;
    double screenInches_;
    bool documentsWritable_;
    std::string printer_;
    std::optional<std::uintmax_t> freeDiskBytes_;
    int fixedYear_;  // 0: the clock's
    std::mt19937_64 random_;
};

}  // namespace engine
