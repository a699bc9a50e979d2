#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game::loc {

// A line of a wrapped text: the characters [begin, end) of the unwrapped text.
struct TextLine {
    int begin = 0, end = 0;
    bool operator==(const TextLine&) const = default;
};

// The partial text that the wrapping of the localisation engine builds a character at a time,
// kept as lines of the unwrapped text: a character that became a line break ends a line. Whether
// a line is too wide is asked of `over` (once per line while the line stays the same).
class WrapLines {
public:
    using Over = std::function<bool(int begin, int end)>;

    WrapLines(const std::vector<std::string>& chars, Over over);

    // Adds the next character; returns whether the partial text is now too wide.
    bool add();
    // Turns the last space into a line break; false when the partial text has none.
    bool breakAtLastSpace();
    // Turns the last character into a line break.
    void breakAtLastChar();

    // The partial text and its lines.
    std::string text() const;
    std::vector<TextLine> lines() const;

private:
    struct Done {
        TextLine line;
        bool over = false;
    };
    void finish(int begin, int end);

    const std::vector<std::string>& chars_;
    Over over_;
    std::vector<bool> isBreak_;
    std::vector<int> spaces_;  // spaces not yet turned into line breaks, in order
    std::vector<Done> done_;   // the lines before the current one, in order
    int overCount_ = 0;        // how many of them are too wide
    int current_ = 0, end_ = 0;
};

}  // namespace game::loc
