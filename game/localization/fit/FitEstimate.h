#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/text/TextFormat.h"
#include "game/localization/fit/FitText.h"
#include "game/localization/fit/TextMeasure.h"

namespace game::loc {

// A guess at the answers of TextMeasure, from the advances and heights of single characters
// (MeasureGlyphs): no text is laid out. Fitting with it guesses the size that the fitting will
// end at, so that the one layout the field must make anyway is made there.
class FitEstimate {
public:
    FitEstimate(const FitText& text, const engine::TextFormat& format, const TextMeasure::Box& box);

    const std::vector<std::string>& chars() const { return text_.chars; }
    const std::vector<TextLine>& sourceLines() const { return text_.sourceLines; }

    // The tests of TextMeasure, on guessed widths and heights: they always answer.
    bool tooWide(int begin, int end, double size) const;
    std::optional<bool> widerThanBox(const std::vector<TextLine>& lines, double size, bool settle) const;
    std::optional<bool> tallerThanBox(const std::vector<TextLine>& lines, double size, bool settle) const;
    bool twoLinesTooTall(double size) const;

private:
    double width(int begin, int end, double size) const;
    double height(const TextLine& line, double size) const;

    const FitText& text_;
    TextMeasure::Box box_;
    double leading_;
    std::vector<double> advanceBefore_;  // ems before character i
    std::vector<double> height_;         // ems of the line that character i makes on its own; 0 for a space
    double tallest_ = 0;                 // ems of the tallest character
    double shortestWord_ = 0;            // ems of the shortest word's line
};

}  // namespace game::loc
