/*
 * Splits a number into its shortest digits and a decimal point position, then picks plain or
 * exponent notation by that position.
 */
#include "engine/util/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// The shortest digits that round-trip, and the decimal point's place: value = 0.digits * 10^point.
struct Digits {
    std::string digits;
    int point;
};

Digits shortestDigits(double positive) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, positive, std::chars_format::scientific).ptr;
    const std::string text(buf, end);  // d[.ddd]e±XX
    const auto e = text.find('e');
    Digits d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    // 123.456 is written as 1.23456e+02, giving digits "123456" and point 3.
    d.point = std::atoi(text.c_str() + e + 1) + 1;
    return d;
}

std::string exponent(int n) { return (n < 0 ? "e-" : "e+") + std::to_string(std::abs(n)); }

}  // namespace

std::string NumberText::format(double value) {
    if (std::isnan(value)) return "NaN";
    if (value == 0) return "0";
    if (value < 0) return "-" + format(-value);
    if (std::isinf(value)) return "Infinity";

    const auto [s, n] = shortestDigits(value);
    const int k = static_cast<int>(s.size());
    // Whole numbers are padded with zeros: "12" with n = 4 gives "1200".
    if (k <= n && n <= 21) return s + std::string(n - k, '0');
    if (0 < n && n <= 21) return s.substr(0, n) + "." + s.substr(n);
    // 0.000001 has n = -5 and gets five zeros after the point; 1e-7 has n = -6 and falls through
    // to an exponent.
    if (-6 < n && n <= 0) return "0." + std::string(-n, '0') + s;
    if (k == 1) return s + exponent(n - 1);
    return s.substr(0, 1) + "." + s.substr(1) + exponent(n - 1);
}

}  // namespace engine
