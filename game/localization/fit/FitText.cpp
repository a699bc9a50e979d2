/*
 * Splits a text into its characters and records each source line as a half-open range of character
 * indices.
 */
#include "game/localization/fit/FitText.h"

#include <glib.h>

#include <algorithm>

namespace game::loc {

FitText::FitText(const std::string& t) : text(t), chars(split(t)) {
    const int length = int(chars.size());
    // Running on to i == length closes the last line: "a\n" gives {0, 1} and {2, 2}, an empty text
    // {0, 0}.
    for (int begin = 0, i = 0; i <= length; ++i) {
        if (i < length && chars[std::size_t(i)] != "\n") continue;
        sourceLines.push_back({begin, i});
        begin = i + 1;
    }
}

std::vector<std::string> FitText::split(const std::string& text) {
    std::vector<std::string> chars;
    const char* end = text.data() + text.size();
    for (const char* at = text.data(); at < end;) {
        const char* next = std::min<const char*>(g_utf8_next_char(at), end);
        chars.emplace_back(at, next);
        at = next;
    }
    return chars;
}

double FitText::layoutSize(double size) { return std::clamp(size, 1.0, 2000.0); }

}  // namespace game::loc
