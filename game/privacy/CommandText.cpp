/*
 * Cuts command text into pieces without copying it: split gives whole statements, group the inside
 * of a bracket pair, and the word functions the operands beside an operator. Every result is a
 * view into the caller's text, which has to outlive it.
 */
#include "game/privacy/CommandText.h"

namespace game::privacy {

std::vector<std::string_view> CommandText::split(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ';') {
            out.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
            i += 2;  // the character after a ";" is not examined
        } else if (c == '[') {
            size_t close = match(text, i, '[', ']');
            // An unclosed "[" ends the split; the statements found before it are kept.
            if (close == npos) break;
            // From "a=1;if(b==1)[c=2;];d=3;" come "a=1;", "if(b==1)[c=2;];" and "d=3;".
            out.push_back(text.substr(start, close + 2 - start));  // substr stops at the end
            start = close + 2;
            i = close + 3;  // nor is the one after the character that follows the "]"
        } else {
            ++i;
        }
    }
    return out;
}

size_t CommandText::match(std::string_view text, size_t open, char opener, char closer) {
    // The scan starts on the opener itself, so depth is 1 before a closer can count: "[a[b]c]"
    // from 0 gives 6.
    size_t depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == opener) {
            ++depth;
        } else if (text[i] == closer && --depth == 0) {
            return i;
        }
    }
    return npos;
}

std::string_view CommandText::group(std::string_view text, char opener, char closer, size_t* at) {
    size_t open = text.find(opener);
    size_t close = open == npos ? npos : match(text, open, opener, closer);
    // Tells an empty group from none: "[]" gives an empty view with `at` 0.
    if (at) *at = close == npos ? npos : open;
    if (close == npos) return {};
    return text.substr(open + 1, close - open - 1);
}

std::string_view CommandText::wordBefore(std::string_view text, size_t pos) {
    size_t end = pos;
    while (end > 0 && wordBreak(text[end - 1])) --end;
    size_t start = end;
    while (start > 0 && !wordBreak(text[start - 1])) --start;
    return text.substr(start, end - start);
}

std::string_view CommandText::wordAfter(std::string_view text, size_t pos) {
    size_t start = pos;
    while (start < text.size() && wordBreak(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && !wordBreak(text[end])) ++end;
    return text.substr(start, end - start);
}

}  // namespace game::privacy
