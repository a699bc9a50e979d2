#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers that count and cut by characters (code points), never by bytes. Case mapping and
// validation come from GLib. Invalid input is first repaired (bad bytes and NUL become U+FFFD).
class Utf8 {
public:
    // The text with every invalid sequence and NUL byte replaced by U+FFFD.
    static std::string valid(std::string_view s);
    static bool isValid(std::string_view s);

    static int length(std::string_view s);
    // The byte offset of character `index` (clamped to 0..length).
    static std::size_t byteOffset(std::string_view s, int index);
    // `count` characters from character `begin` (count -1: to the end); out-of-range parts are cut.
    static std::string substr(std::string_view s, int begin, int count = -1);
    // The character at `index` as UTF-8, or "" when out of range.
    static std::string charAt(std::string_view s, int index);
    static std::string fromCodePoint(char32_t c);

    static std::string upper(std::string_view s);
    static std::string lower(std::string_view s);
    // The first character that is not a space upper-cased; the rest unchanged.
    static std::string firstUpper(std::string_view s);
    // The first character and every character directly after a space upper-cased.
    static std::string wordsFirstUpper(std::string_view s);
};

}  // namespace engine
