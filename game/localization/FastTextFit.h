#pragma once

#include <string>
#include <vector>

#include "game/localization/LiteralTextFit.h"
#include "game/localization/TextMeasure.h"
#include "game/localization/WrapLines.h"

namespace game::loc {

// The fitting of LiteralTextFit with the same results, measured cheaply: the text is laid out
// once, at the first size tried, and every size after it is decided from that layout (see
// TextMeasure), laying lines out on their own only where an estimate is too close to call. The
// field is touched once, with the fitted text, and only when that differs from what it shows.
// Fields that wrap by themselves or space their letters are fitted the literal way: no estimate
// is proven for them.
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

    static bool measurable(const engine::TextField& tf);

    // Algorithm of claclLen at `size`, on the measure; stops once the count exceeds `enough`.
    static int wrap(TextMeasure& measure, const std::string& text, double size, int enough, Shown& shown);

    LiteralTextFit literal_;
};

}  // namespace game::loc
