#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace game::orvalo {

// Ids in the service's answers come as numbers or as texts.
class Ids {
public:
    // A whole number (a non-negative integer, or a text of 1 to 18 digits); nothing otherwise.
    // Only such ids may name cache folders.
    static std::optional<long long> wholeNumber(const nlohmann::json& value);
    // The id as the service sent it: a text as it stands, a number in its shortest form;
    // nothing when absent or of another kind.
    static std::optional<std::string> asReceived(const nlohmann::json& value);
    // The field `key` of `object`, or null.
    static const nlohmann::json& field(const nlohmann::json& object, const char* key);
};

}  // namespace game::orvalo
