#include "game/privacy/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/util/NumberText.h"

namespace game::privacy {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A text read as a number the way the scripts' runtime reads one: blanks around it ignored, the
// empty text 0, a "0x" hexadecimal form, else a decimal that must use up the whole text.
double textNumber(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    if (b == e) return 0;
    std::string t = s.substr(b, e - b);
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        double v = 0;
        for (size_t i = 2; i < t.size(); ++i) {
            char c = t[i];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return kNaN;
            v = v * 16 + d;
        }
        return v;
    }
    // Only digits, signs, a point and an exponent: strtod alone would also take "inf" or "nan".
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return kNaN;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return kNaN;
    return v;
}

}  // namespace

std::string Value::text() const {
    if (isNull()) return "null";
    if (auto* b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
    if (auto* i = std::get_if<std::int32_t>(&v_)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v_)) return engine::NumberText::format(*d);
    return std::get<std::string>(v_);
}

double Value::number() const {
    if (isNull()) return kNaN;
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (auto* i = std::get_if<std::int32_t>(&v_)) return *i;
    if (auto* d = std::get_if<double>(&v_)) return *d;
    return textNumber(std::get<std::string>(v_));
}

bool Value::truth() const {
    if (isNull()) return false;
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* i = std::get_if<std::int32_t>(&v_)) return *i != 0;
    if (auto* d = std::get_if<double>(&v_)) return *d != 0 && !std::isnan(*d);
    return !std::get<std::string>(v_).empty();
}

std::int32_t Value::integer() const {
    double d = number();
    if (!std::isfinite(d)) return 0;
    // Out of range wraps modulo 2^32, as a 32-bit conversion does, instead of overflowing.
    double t = std::trunc(d);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    auto u = static_cast<std::uint32_t>(m);
    return static_cast<std::int32_t>(u);
}

}  // namespace game::privacy
