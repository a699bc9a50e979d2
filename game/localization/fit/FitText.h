#pragma once

#include <string>
#include <vector>

#include "game/localization/fit/WrapLines.h"

namespace game::loc {

// A text as the fitting walks it: its characters and the lines that its own line breaks make.
struct FitText {
    explicit FitText(const std::string& text);

    // The characters of a text (valid UTF-8), each as its UTF-8 bytes.
    static std::vector<std::string> split(const std::string& text);
    // The font size that the text layout uses for `size` (it clamps sizes).
    static double layoutSize(double size);

    std::string text;
    std::vector<std::string> chars;
    std::vector<TextLine> sourceLines;  // split at the line breaks, which no line holds
};

}  // namespace game::loc
