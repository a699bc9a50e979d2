/*
 * Guesses the width and height of a text at any font size from per-character values in ems,
 * without laying the text out. The constructor turns the characters into running sums of advances
 * and one height each; the tests scale these by the clamped font size and compare them with the
 * box. The text is held by reference, so it must outlive the estimate.
 */
#include "game/localization/fit/FitEstimate.h"

#include <algorithm>
#include <cmath>

#include "game/localization/fit/MeasureGlyphs.h"
#include "game/localization/fit/TextFit.h"

namespace game::loc {

FitEstimate::FitEstimate(const FitText& text, const engine::TextFormat& format, const TextMeasure::Box& box)
    : text_(text), box_(box), leading_(std::clamp(format.leading.value_or(0), -2000.0, 2000.0)) {
    MeasureGlyphs& glyphs = MeasureGlyphs::of(format);
    advanceBefore_.assign(text.chars.size() + 1, 0);
    height_.assign(text.chars.size(), 0);
    for (std::size_t i = 0; i < text.chars.size(); ++i) {
        const MeasureGlyphs::Glyph g = text.chars[i] == "\n" ? MeasureGlyphs::Glyph{} : glyphs.glyph(text.chars[i]);
        advanceBefore_[i + 1] = advanceBefore_[i] + g.joined;
        // A space takes the font of the characters around it.
        height_[i] = text.chars[i] == " " ? 0 : g.height;
        tallest_ = std::max(tallest_, g.height);
    }
    // An empty text, or one of line breaks only, has no height yet and borrows that of a space.
    if (tallest_ == 0) tallest_ = glyphs.glyph(" ").height;
    shortestWord_ = tallest_;
    const int length = int(text.chars.size());
    for (int begin = 0, i = 0; i <= length; ++i) {
        if (i < length && text.chars[std::size_t(i)] != " " && text.chars[std::size_t(i)] != "\n") continue;
        // Size 1 passes the clamp unchanged, so this height is in ems. An empty word yields
        // tallest_, which cannot lower the minimum.
        shortestWord_ = std::min(shortestWord_, height({begin, i}, 1));
        begin = i + 1;
    }
}

bool FitEstimate::twoLinesTooTall(double size) const {
    return 2 * shortestWord_ * FitText::layoutSize(size) + leading_ + 5 > box_.height;
}

double FitEstimate::width(int begin, int end, double size) const {
    return (advanceBefore_[std::size_t(end)] - advanceBefore_[std::size_t(begin)]) * FitText::layoutSize(size);
}

double FitEstimate::height(const TextLine& line, double size) const {
    double em = 0;
    for (int i = line.begin; i < line.end; ++i) em = std::max(em, height_[std::size_t(i)]);
    return (em > 0 ? em : tallest_) * FitText::layoutSize(size);
}

bool FitEstimate::tooWide(int begin, int end, double size) const {
    return std::trunc(width(begin, end, size) * box_.dSclX) + TextFit::WIDTH_MARGIN > box_.wrapWidth;
}

std::optional<bool> FitEstimate::widerThanBox(const std::vector<TextLine>& lines, double size, bool) const {
    return std::any_of(lines.begin(), lines.end(), [&](const TextLine& l) {
        return width(l.begin, l.end, size) * box_.dSclX + 5 > box_.width;
    });
}

std::optional<bool> FitEstimate::tallerThanBox(const std::vector<TextLine>& lines, double size, bool) const {
    double top = 0, bottom = 0;
    for (const TextLine& l : lines) {
        bottom = top + height(l, size);
        // Leading counts only between lines: two lines of 20 with leading 2 end at 42, and 42 + 5
        // fits a box of 47 but not one of 46.
        top = bottom + leading_;
    }
    return bottom + 5 > box_.height;
}

}  // namespace game::loc
