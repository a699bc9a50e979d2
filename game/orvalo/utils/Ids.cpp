/*
 * Reads ids out of JSON whose types vary, without throwing on an unexpected kind. wholeNumber is
 * the strict reading and asReceived the lenient one, while field fetches a member that may be
 * absent.
 */
#include "game/orvalo/utils/Ids.h"

#include <cmath>

#include "engine/util/NumberText.h"

namespace game::orvalo {

std::optional<long long> Ids::wholeNumber(const nlohmann::json& value) {
    // Must come before the signed test, because is_number_integer is true for unsigned values too.
    if (value.is_number_unsigned()) {
        auto v = value.get<unsigned long long>();
        if (v > 999999999999999999ULL) return std::nullopt;
        return (long long)v;
    }
    if (value.is_number_integer()) {
        long long v = value.get<long long>();
        if (v < 0) return std::nullopt;
        return v;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Up to 1e15 a double still holds each whole number exactly; 12.0 gives 12, while 12.5
        // gives nothing.
        if (!std::isfinite(d) || d < 0 || d != std::floor(d) || d > 1e15) return std::nullopt;
        return (long long)d;
    }
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s.empty() || s.size() > 18) return std::nullopt;
        for (char c : s)
            if (c < '0' || c > '9') return std::nullopt;
        // Eighteen digits always fit in a long long, so this cannot overflow; leading zeros are
        // lost, "007" giving 7.
        return std::stoll(s);
    }
    return std::nullopt;
}

std::optional<std::string> Ids::asReceived(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return engine::NumberText::format(value.get<double>());
    return std::nullopt;
}

const nlohmann::json& Ids::field(const nlohmann::json& object, const char* key) {
    // Static, so that the returned reference stays valid; a found field lives only as long as
    // `object`.
    static const nlohmann::json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

}  // namespace game::orvalo
