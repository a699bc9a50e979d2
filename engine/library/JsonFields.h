#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Typed reading of one JSON object of a symbol file. A field of the wrong type throws
// std::runtime_error with a message naming the field. When reading is over, the fields never
// read are added to the warnings as unknown (usually a typo). "note" is free text in every
// object and never unknown.
class JsonFields {
public:
    // Throws when `value` is not an object. `label` names the object in messages ("" for a
    // symbol itself, "child \"spark\"", "\"line\"").
    JsonFields(const nlohmann::json& value, std::string label, std::vector<std::string>& warnings);
    // An object inside `parent`: warnings name both.
    JsonFields(const nlohmann::json& value, const std::string& label, JsonFields& parent);
    ~JsonFields();
    JsonFields(const JsonFields&) = delete;
    JsonFields& operator=(const JsonFields&) = delete;


    bool has(const char* key) const;
    // The raw value, or null when absent; the key counts as read.
    const nlohmann::json* get(const char* key);

    double number(const char* key, double fallback);
    std::optional<double> optionalNumber(const char* key);
    std::optional<int> optionalInteger(const char* key);
    bool flag(const char* key, bool fallback);
    std::optional<bool> optionalFlag(const char* key);
    std::string text(const char* key, const std::string& fallback = "");
    std::optional<std::string> optionalText(const char* key);
    // "#RRGGBB" or a number 0xRRGGBB.
    std::optional<uint32_t> optionalColor(const char* key);
    // An array of exactly `count` numbers.
    std::optional<std::vector<double>> optionalNumbers(const char* key, size_t count);

    // Where problems with this object and those inside it are noted.
    std::vector<std::string>& warnings() { return warnings_; }

    static uint32_t color(const nlohmann::json& value, const char* key);

private:
    // Keys present but never read, as `"a", "b"`; "" when none.
    std::string unknownKeys() const;

    const nlohmann::json& value_;
    std::string what_;
    std::vector<std::string>& warnings_;
    std::set<std::string> read_;
};

}  // namespace engine
