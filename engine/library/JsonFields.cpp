/*
 * Reads one JSON object field by field, checking types and remembering which keys were asked for.
 * The typed readers go through get(), which records the key; the optional ones return nothing for
 * an absent key and throw for a wrong type, and the plain ones put a fallback on top. The
 * destructor turns the keys nobody asked for into one warning, so a caller reads each field it
 * understands before the reader goes out of scope. The JSON value and the warnings list are held
 * by reference and must outlive the reader.
 */
#include "engine/library/JsonFields.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace engine {

namespace {
[[noreturn]] void wrongType(const char* key, const char* expected) {
    throw std::runtime_error(std::string("\"") + key + "\" must be " + expected);
}
}  // namespace

JsonFields::JsonFields(const nlohmann::json& value, std::string label, std::vector<std::string>& warnings)
    : value_(value), what_(std::move(label)), warnings_(warnings) {
    if (!value.is_object()) throw std::runtime_error((what_.empty() ? "a symbol" : what_) + " must be a JSON object");
    read_.insert("note");
}

// Labels chain, so a "line" inside child "spark" is reported as: child "spark", "line". The
// warnings list is the parent's, but the record of read keys is not shared: the parent must itself
// get() the key that holds this object.
JsonFields::JsonFields(const nlohmann::json& value, const std::string& label, JsonFields& parent)
    : value_(value), what_(parent.what_.empty() ? label : parent.what_ + ", " + label), warnings_(parent.warnings_) {
    if (!value.is_object()) throw std::runtime_error(label + " must be a JSON object");
    read_.insert("note");
}

JsonFields::~JsonFields() {
    // While an exception unwinds, reading stopped partway, and valid fields not reached yet would
    // be listed as unknown.
    if (std::uncaught_exceptions() > 0) return;  // the error says enough
    if (auto unknown = unknownKeys(); !unknown.empty())
        warnings_.push_back((what_.empty() ? "" : what_ + ": ") + "unknown fields " + unknown + " (ignored)");
}

// Does not count as reading: a key only tested here still ends up among the unknown fields.
bool JsonFields::has(const char* key) const { return value_.contains(key); }

// The pointer leads into the JSON value itself. A key present with a JSON null gives a non-null
// pointer, so the typed readers reject it instead of using the fallback.
const nlohmann::json* JsonFields::get(const char* key) {
    read_.insert(key);
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

double JsonFields::number(const char* key, double fallback) { return optionalNumber(key).value_or(fallback); }

std::optional<double> JsonFields::optionalNumber(const char* key) {
    const auto* v = get(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) wrongType(key, "a number");
    double d = v->get<double>();
    if (!std::isfinite(d)) wrongType(key, "a finite number");
    return d;
}

std::optional<int> JsonFields::optionalInteger(const char* key) {
    const auto* v = get(key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) wrongType(key, "a whole number");
    auto n = v->get<long long>();
    // Checked before narrowing: 3000000000 is refused here instead of wrapping in the cast to int.
    if (n < -1000000000LL || n > 1000000000LL) wrongType(key, "a whole number of sensible size");
    return int(n);
}

bool JsonFields::flag(const char* key, bool fallback) { return optionalFlag(key).value_or(fallback); }

std::optional<bool> JsonFields::optionalFlag(const char* key) {
    const auto* v = get(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) wrongType(key, "true or false");
    return v->get<bool>();
}

std::string JsonFields::text(const char* key, const std::string& fallback) {
    return optionalText(key).value_or(fallback);
}

std::optional<std::string> JsonFields::optionalText(const char* key) {
    const auto* v = get(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) wrongType(key, "a string");
    return v->get<std::string>();
}

uint32_t JsonFields::color(const nlohmann::json& v, const char* key) {
    if (v.is_number_unsigned() && v.get<uint64_t>() <= 0xFFFFFF) return uint32_t(v.get<uint64_t>());
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // With the length and digits checked first, stoul has exactly six hex digits to parse:
        // "#FF8000" gives 16744448.
        if (s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            return uint32_t(std::stoul(s.substr(1), nullptr, 16));
    }
    wrongType(key, "a colour \"#RRGGBB\"");
}

std::optional<uint32_t> JsonFields::optionalColor(const char* key) {
    const auto* v = get(key);
    if (!v) return std::nullopt;
    return color(*v, key);
}

std::optional<std::vector<double>> JsonFields::optionalNumbers(const char* key, size_t count) {
    const auto* v = get(key);
    if (!v) return std::nullopt;
    std::string expected = "an array of " + std::to_string(count) + " numbers";
    // The exact length is part of the contract, so callers index the result without checking its
    // size.
    if (!v->is_array() || v->size() != count) wrongType(key, expected.c_str());
    std::vector<double> out;
    for (const auto& e : *v) {
        if (!e.is_number() || !std::isfinite(e.get<double>())) wrongType(key, expected.c_str());
        out.push_back(e.get<double>());
    }
    return out;
}

std::string JsonFields::unknownKeys() const {
    std::string out;
    for (const auto& [key, value] : value_.items()) {
        if (read_.count(key)) continue;
        if (!out.empty()) out += ", ";
        out += "\"" + key + "\"";
    }
    return out;
}

}  // namespace engine
