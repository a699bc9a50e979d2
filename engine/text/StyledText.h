#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextFormat.h"

namespace engine {

// A run of characters [begin, end) sharing one format.
struct FormatRun {
    int begin = 0;
    int end = 0;
    TextFormat format;

    bool operator==(const FormatRun&) const = default;
};

// UTF-8 text with a format for every character, kept as runs that cover the text without gaps.
// Indexes are characters (code points). A '\n' ends a paragraph.
class StyledText {
public:
    StyledText() = default;
    StyledText(std::string_view text, const TextFormat& format);

    const std::string& text() const { return text_; }
    int length() const { return length_; }
    const std::vector<FormatRun>& runs() const { return runs_; }

    // The format of one character (index clamped into the text; an empty text has none: {}).
    const TextFormat& formatAt(int index) const;
    // The fields shared by every character of [begin, end); for an empty range, the format at begin.
    TextFormat commonFormat(int begin, int end) const;
    // Lays the set fields of `format` over [begin, end).
    void applyFormat(const TextFormat& format, int begin, int end);
    // Replaces [begin, end) with `text`, every new character in `format`.
    void replace(int begin, int end, std::string_view text, const TextFormat& format);
    void append(std::string_view text, const TextFormat& format);

    // Paragraph bounds around a character: the first character and the one past the last (the
    // '\n' that ends the paragraph is not included).
    int paragraphBegin(int index) const;
    int paragraphEnd(int index) const;

    bool operator==(const StyledText&) const = default;

private:
    // Splits the run holding `index` so that a run starts there; returns that run's position.
    std::size_t splitAt(int index);
    void mergeRuns();
    int runIndexOf(int index) const;

    std::string text_;
    int length_ = 0;
    std::vector<FormatRun> runs_;
};

}  // namespace engine
