#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/display/TextField.h"
#include "engine/text/TextFormat.h"
#include "game/localization/WrapLines.h"

namespace game::loc {

// What the fitting needs to know of one text at any font size, answered from one layout of the
// whole text at a reference size. Glyph advances and line heights scale with the font size
// (metrics are unhinted and positions unrounded), so a width or height at another size is
// estimated from the reference and trusted wherever it is clearly away from the limit it is tested
// against. Closer calls lay the line out on its own at the reference size (shaped as at every size,
// and reused for every size), the closest ones at the size itself, exactly as the field would lay
// it out. The answers are therefore those of the field itself.
class TextMeasure {
public:
    // How far (in ems of the font size) an estimated width may stray from the laid-out width:
    // kerning at the ends of a line of simple left-to-right text; joining, reordering and conjuncts
    // in right-to-left and complex scripts. The shipped texts stray by well under half of these.
    static constexpr double SIMPLE_MARGIN_EM = 0.25;
    static constexpr double COMPLEX_MARGIN_EM = 2.0;

    struct Box {
        double wrapWidth;  // the width that the wrapping keeps lines within
        double width, height;
        double dSclX;
    };

    // Reads `tf`, which holds the unwrapped text laid out in the fitting's format at `size`.
    TextMeasure(const engine::TextField& tf, double size, const Box& box);

    // The characters of a text (valid UTF-8), each as its UTF-8 bytes.
    static std::vector<std::string> split(const std::string& text);

    const std::vector<std::string>& chars() const { return chars_; }

    // The lines of the unwrapped text (split at its line breaks).
    const std::vector<TextLine>& sourceLines() const { return sourceLines_; }

    // The wrapping's test: the characters [begin, end) on a line of their own at `size` are wider
    // than the wrap width (trunc(width x dSclX) + WIDTH_MARGIN > wrap width).
    bool tooWide(int begin, int end, double size);
    // The fitting's tests of a text made of `lines` at `size`: a line too wide for the box
    // (width x dSclX + 5 > box width), the lines too tall for it (height + 5 > box height).
    bool widerThanBox(const std::vector<TextLine>& lines, double size);
    bool tallerThanBox(const std::vector<TextLine>& lines, double size);

private:
    struct Metrics {
        double width = 0, height = 0;
    };

    void readReference(const engine::TextField& tf);
    // Decides a test that grows with the width, given an estimate of the width and its margin.
    template <class Test>
    bool decideWidth(int begin, int end, double size, Test test);
    bool cutsCluster(int begin, int end) const;
    double scale(double size) const;
    double estimatedWidth(int begin, int end, double size) const;
    double widthMargin(int begin, int end, double size) const;
    // A line's height at `size` at most: that of the tallest unwrapped line it lies in.
    double tallest(const TextLine& line, double size);
    // Bounds of a line's height at `size`: equal when it is known exactly.
    std::pair<double, double> heightBounds(const TextLine& line, double size);
    // Slack for positions rounded to 1/1024 pixel at one size and scaled to another.
    double rounding(int begin, int end) const;
    const Metrics& exact(int begin, int end, double size);

    Box box_;
    double refSize_;
    engine::TextFormat format_;  // of every character, at the reference size
    std::string text_;
    std::vector<std::string> chars_;
    std::vector<TextLine> sourceLines_;
    std::vector<double> sourceLineHeight_;  // of each source line at the reference size
    std::vector<double> advanceBefore_;     // sum of the advances of the characters before i
    std::vector<bool> inCluster_;           // character i shares its shaping cluster with i - 1
    bool complex_ = false;
    double leading_ = 0;
    std::map<std::tuple<int, int, double>, Metrics> exact_;
};

}  // namespace game::loc
