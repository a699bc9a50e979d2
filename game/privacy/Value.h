#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace game::privacy {

// A value of the popup scripts: unset, a boolean, a number, an integer or a text. Global values
// keep the type their name's prefix gives; commands and property reads pass values around.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(std::int32_t(i)) {}
    Value(double d) : v_(d) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<std::int32_t>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // "null", "true"/"false", the shortest decimal form, or the text itself.
    std::string text() const;
    // The numeric value: booleans 1 and 0, a text read as a number ("0x" hexadecimal accepted,
    // the empty text 0), not-a-number for unset and for a text that is no number.
    double number() const;
    // True for a non-empty text, a non-zero number or true.
    bool truth() const;
    // The number truncated toward zero into 32 bits; not-a-number and unset give 0.
    std::int32_t integer() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, bool, std::int32_t, double, std::string> v_;
};

}  // namespace game::privacy
