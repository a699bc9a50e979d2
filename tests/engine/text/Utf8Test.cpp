/*
 * Checks the UTF-8 helpers that let other text code count and cut by characters instead of bytes.
 * Strings are spelled out as byte escapes, so the tests do not depend on the encoding of the
 * source. Bad input is expected to be counted, clamped or replaced rather than rejected.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Expected length in code points, not bytes.
struct LengthCase {
    const char* text;
    int chars;
};

TEST(Utf8Test, CountsCodePointsNotBytes) {
    const LengthCase cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\x84\xE4\xB8\xAD\xF0\x9F\x98\x80", 3},      // Ä中😀
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 4},          // Arabic salam
        {"a\nb", 3},
        {"\xFF\xFE", 2},                                 // each bad byte becomes one U+FFFD
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::length(c.text), c.chars) << c.text;
}

TEST(Utf8Test, CutsByCharacters) {
    // The characters take 2, 3, 4 and 1 bytes, so character 3 begins at byte 2 + 3 + 4 = 9.
    const std::string s = "\xC3\x84\xE4\xB8\xAD\xF0\x9F\x98\x80z";  // Ä中😀z
    EXPECT_EQ(Utf8::substr(s, 1, 2), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8::substr(s, 2), "\xF0\x9F\x98\x80z");
    EXPECT_EQ(Utf8::substr(s, 3, 100), "z");
    // A start past the end gives an empty string, while a negative start counts as 0 and keeps the
    // full length.
    EXPECT_EQ(Utf8::substr(s, 10, 1), "");
    EXPECT_EQ(Utf8::substr(s, -5, 1), "\xC3\x84");
    EXPECT_EQ(Utf8::charAt(s, 2), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8::byteOffset(s, 3), 9u);
    EXPECT_EQ(Utf8::byteOffset(s, 99), s.size());
}

TEST(Utf8Test, RepairsInvalidInput) {
    // Built in parts because a zero byte inside a literal would end the string early. The cut-off
    // lead byte and the zero byte each become one U+FFFD.
    std::string bad = std::string("a\xC3") + '\0' + "b";
    std::string fixed = Utf8::valid(bad);
    EXPECT_TRUE(Utf8::isValid(fixed));
    EXPECT_EQ(fixed, "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
    // Surrogates are not characters in UTF-8, so they turn into U+FFFD as well.
    EXPECT_EQ(Utf8::fromCodePoint(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::fromCodePoint(0x1F600), "\xF0\x9F\x98\x80");
}

struct CaseCase {
    const char* in;
    const char* upper;
    const char* lower;
};

TEST(Utf8Test, MapsCaseOfEveryScript) {
    // Upper case may be longer than its source: one sharp s becomes two letters, so character
    // indices do not carry over.
    const CaseCase cases[] = {
        {"hello", "HELLO", "hello"},
        {"\xC3\xA4pfel", "\xC3\x84PFEL", "\xC3\xA4pfel"},                          // äpfel
        {"stra\xC3\x9F" "e", "STRASSE", "stra\xC3\x9F" "e"},                      // straße
        {"\xCE\xB1\xCE\xB2\xCE\x93", "\xCE\x91\xCE\x92\xCE\x93", "\xCE\xB1\xCE\xB2\xCE\xB3"},  // αβΓ
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD", "\xE4\xB8\xAD"},                          // 中 has no case
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::upper(c.in), c.upper) << c.in;
        EXPECT_EQ(Utf8::lower(c.in), c.lower) << c.in;
    }
}

TEST(Utf8Test, UpperCasesFirstLetters) {
    // Leading spaces are kept and skipped over; the first letter after them is the one raised.
    EXPECT_EQ(Utf8::firstUpper("  hello world"), "  Hello world");
    EXPECT_EQ(Utf8::wordsFirstUpper("  hello world"), "  Hello World");
    EXPECT_EQ(Utf8::firstUpper("\xC3\xA9t\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // été -> Été
    // A character after a line feed is not the start of a word.
    EXPECT_EQ(Utf8::wordsFirstUpper("one two\nthree"), "One Two\nthree");
    EXPECT_EQ(Utf8::firstUpper(""), "");
    // Text without a letter must come back unchanged.
    EXPECT_EQ(Utf8::wordsFirstUpper("   "), "   ");
}

}  // namespace
}  // namespace engine
