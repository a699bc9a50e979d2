#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/localization/fit/LiteralTextFit.h"
#include "game/localization/fit/TextMeasure.h"
#include "game/localization/fit/WrapLines.h"

namespace game::loc {

// The fitting of LiteralTextFit with the same results, measured cheaply. The sizes are first
// walked on guessed widths (FitEstimate) to find where the fitting will likely end; the field lays
// the text out there, which is the layout it shows when the guess is right. The sizes are then
// walked again on answers proven from that layout (TextMeasure), which lays characters out on
// their own only where the proof is too close to call; a size where any two lines are too tall is
// not wrapped at all. The field is touched once more, with the fitted text, only when that
// differs from what it shows. Fields that wrap by themselves or space their letters are fitted the
// literal way: no estimate is proven for them.
class FastTextFit : public TextFit {
public:
    double shrink(engine::TextField& tf, const std::string& str, engine::TextFormat& format, double workingSize,
                  int maxLine, double w, double h, double dSclX) const override;
    int claclLen(engine::TextField& tf, const engine::TextFormat& format, double dSclX,
                 int enough) const override;
    // Leaves the field alone when the format is already that of every character.
    void finishFormat(engine::TextField& tf, const engine::TextFormat& format) const override;

private:
    // The wrapped text of the field at one size.
    struct Shown {
        std::string text;
        std::vector<TextLine> lines;
    };
    // Where the sizes end: the last size tried and what the field shows there.
    struct Outcome {
        double size;
        bool capped;  // no size fitted within MAX_STEPS
        Shown shown;
    };

    // The fewest lines that a text without a space wraps into once it is too wide: the line it
    // breaks, the line after, and the 1000 that a break without a space costs.
    static constexpr int NO_SPACE_LINES = 1002;

    static bool measurable(const engine::TextField& tf);

    // The sizing loop of TextFit::shrink on a measure (TextMeasure or FitEstimate).
    template <class Measure>
    static Outcome fit(Measure& measure, const std::string& str, double workingSize, int maxLine);
    // Whether `size` fails however the text wraps there (when it must wrap).
    template <class Measure>
    static bool tooTallToWrap(Measure& measure, int maxLine, double size);
    // Whether the lines at `size` are too wide or too tall for the box.
    template <class Measure>
    static bool overBox(Measure& measure, const std::vector<TextLine>& lines, double size);
    // Algorithm of claclLen at `size`, on the measure; stops once the count exceeds `enough`.
    template <class Measure>
    static int wrap(Measure& measure, const std::string& text, double size, int enough, Shown& shown);

    LiteralTextFit literal_;
    // The language's size correction as the last finishFormat showed it (final size - fitted
    // size): a guess at the size the field will show, so that it is laid out there at once.
    mutable double correction_ = 0;
    mutable std::optional<double> lastFitted_;  // by the last shrink, until finishFormat
};

}  // namespace game::loc
