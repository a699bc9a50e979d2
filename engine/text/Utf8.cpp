/*
 * Measures, cuts and maps UTF-8 text by code points on top of GLib. Most functions pass their
 * input through valid() first, because GLib's stepping functions expect well-formed text;
 * byteOffset() walks the bytes as given.
 */
#include "engine/text/Utf8.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// GLib allocated these strings, so they go back through g_free.
struct GFreeDeleter {
    void operator()(char* p) const { g_free(p); }
};
using GString = std::unique_ptr<char, GFreeDeleter>;

// Applies a GLib mapping to one character, given as UTF-8.
template <class Map>
std::string mapped(std::string_view ch, Map map) {
    // The result is read up to its NUL; a null result leaves the character as it was.
    GString out(map(ch.data(), gssize(ch.size())));
    return out ? std::string(out.get()) : std::string(ch);
}

// Upper-cases the characters for which `pick(previous character, index)` holds.
template <class Pick>
std::string upperWhere(std::string_view s, Pick pick) {
    std::string v = Utf8::valid(s);
    std::string out;
    out.reserve(v.size());
    gunichar previous = 0;
    int index = 0;
    for (const char* p = v.data(); p < v.data() + v.size(); p = g_utf8_next_char(p), ++index) {
        std::string_view ch(p, std::size_t(g_utf8_next_char(p) - p));
        gunichar c = g_utf8_get_char(p);
        // One character may map to several, so `out` can grow longer than the input.
        out += pick(previous, c, index) ? mapped(ch, g_utf8_strup) : std::string(ch);
        previous = c;
    }
    return out;
}

}  // namespace

std::string Utf8::valid(std::string_view s) {
    if (isValid(s)) return std::string(s);
    GString fixed(g_utf8_make_valid(s.data(), gssize(s.size())));
    return std::string(fixed.get());
}

bool Utf8::isValid(std::string_view s) {
    return g_utf8_validate(s.data(), gssize(s.size()), nullptr) &&
           s.find('\0') == std::string_view::npos;
}

int Utf8::length(std::string_view s) {
    // Recurses once at most, since the repaired text is valid.
    if (!isValid(s)) return length(valid(s));
    return int(g_utf8_strlen(s.data(), gssize(s.size())));
}

std::size_t Utf8::byteOffset(std::string_view s, int index) {
    const char* p = s.data();
    const char* end = s.data() + s.size();
    for (int i = 0; i < index && p < end; ++i) p = g_utf8_next_char(p);
    // A character cut off at the end can carry the step past it, hence the clamp. A negative index
    // gives 0.
    return std::min(std::size_t(p - s.data()), s.size());
}

std::string Utf8::substr(std::string_view s, int begin, int count) {
    std::string v = valid(s);
    begin = std::max(begin, 0);
    std::size_t from = byteOffset(v, begin);
    // The count starts at `from`: for "aéb", begin 1 and count 1 give bytes 1 to 3, "é".
    std::size_t to = count < 0 ? v.size() : from + byteOffset(std::string_view(v).substr(from), count);
    return v.substr(from, to - from);
}

std::string Utf8::charAt(std::string_view s, int index) {
    // substr() would raise a negative index to 0 and return the first character.
    return index < 0 ? std::string() : substr(s, index, 1);
}

std::string Utf8::fromCodePoint(char32_t c) {
    // Surrogates, values above 0x10FFFF and NUL become U+FFFD.
    if (!g_unichar_validate(gunichar(c)) || c == 0) c = 0xFFFD;
    char buf[8];
    int n = g_unichar_to_utf8(gunichar(c), buf);
    return std::string(buf, std::size_t(n));
}

std::string Utf8::upper(std::string_view s) {
    std::string v = valid(s);
    return mapped(v, g_utf8_strup);
}

std::string Utf8::lower(std::string_view s) {
    std::string v = valid(s);
    return mapped(v, g_utf8_strdown);
}

std::string Utf8::firstUpper(std::string_view s) {
    bool done = false;
    // `done` lives outside the lambda and stays set after the first hit: "  ab cd" becomes "  Ab
    // cd".
    return upperWhere(s, [&done](gunichar, gunichar c, int) {
        if (done || c == ' ') return false;
        return done = true;
    });
}

std::string Utf8::wordsFirstUpper(std::string_view s) {
    return upperWhere(s, [](gunichar previous, gunichar c, int index) {
        // Only a plain space starts a word; a tab does not.
        return c != ' ' && (index == 0 || previous == ' ');
    });
}

}  // namespace engine
