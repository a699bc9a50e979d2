#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/display/TextField.h"
#include "engine/text/TextFormat.h"
#include "game/localization/fit/FitText.h"
#include "game/localization/fit/WrapLines.h"

namespace game::loc {

// What the fitting needs to know of one text at any font size, answered from as few layouts as
// the answers allow. Glyph advances and line heights scale with the font size (metrics are
// unhinted and positions unrounded), so a size measured once is known at every other size up to
// rounding: a test is trusted wherever that slack leaves it clear of its limit. The unwrapped text
// is known that way from the field's own layout; the parts of it that the wrapping asks about are
// estimated from its characters' places in that layout, within margins for what shaping changes at
// a cut; a wrapped line is no taller than the unwrapped line it lies in, and no shorter than the
// font of any of its letters (a letter takes the same font on its own). The closest calls lay the
// characters out on their own at the size itself, exactly as the field would. The answers are
// therefore those of the field itself.
class TextMeasure {
public:
    // How far (in ems of the font size) an estimated width may stray from the laid-out width. In
    // simple left-to-right text only the cuts at a line's ends change its glyphs: kerning with the
    // character beyond a cut, the forms that letters take before others (an f before fi or fl).
    // The estimate spans each character next to a cut as it stands in the text and as it stands
    // alone; the margin is for anything else (no line of the shipped texts strays from that span
    // by 0.0001 em, nor any piece of them by 0.021 em). Right-to-left and complex scripts also
    // join, reorder and form conjuncts across a cut: their estimate is the advances in the text,
    // with a wide margin.
    static constexpr double SIMPLE_MARGIN_EM = 0.05;
    static constexpr double COMPLEX_MARGIN_EM = 2.0;

    struct Box {
        double wrapWidth;  // the width that the wrapping keeps lines within
        double width, height;
        double dSclX;
    };

    // Reads `tf`, which holds `text` unwrapped, laid out in the fitting's format at `size`; both
    // must stay so while the measure is used (the characters' places are read on first need).
    TextMeasure(const engine::TextField& tf, const FitText& text, double size, const Box& box);

    const std::vector<std::string>& chars() const { return text_.chars; }

    // The lines of the unwrapped text (split at its line breaks).
    const std::vector<TextLine>& sourceLines() const { return text_.sourceLines; }

    // The wrapping's test: the characters [begin, end) on a line of their own at `size` are wider
    // than the wrap width (trunc(width x dSclX) + WIDTH_MARGIN > wrap width).
    bool tooWide(int begin, int end, double size);
    // The fitting's tests of a text made of `lines` at `size`: a line too wide for the box
    // (width x dSclX + 5 > box width), the lines too tall for it (height + 5 > box height). Unless
    // `settle`, they answer only from what is known, and may not answer.
    std::optional<bool> widerThanBox(const std::vector<TextLine>& lines, double size, bool settle);
    std::optional<bool> tallerThanBox(const std::vector<TextLine>& lines, double size, bool settle);
    // Whether every two lines that the text may wrap into are too tall for the box at `size`.
    // False when that is not known: a line may hold no letter, or the leading pulls lines up.
    bool twoLinesTooTall(double size);

private:
    struct Metrics {
        double width = 0, height = 0;
    };
    // The characters' places in the field's layout.
    struct Reference {
        std::vector<double> sourceLineHeight;  // of each source line; -1 for an empty one
        std::vector<double> advanceBefore;     // sum of the advances of the characters before i
        std::vector<bool> inCluster;           // character i shares its shaping cluster with i - 1
        std::vector<double> alone;             // advance of character i laid out on its own
        bool complex = false;
    };

    const Reference& reference();
    // Decides a test that grows with the width; unless `settle`, only from what is known.
    template <class Test>
    std::optional<bool> decideWidth(int begin, int end, double size, Test test, bool settle);
    // The same characters laid out at the size nearest `size`, if they have been.
    const std::pair<const std::tuple<int, int, double>, Metrics>* nearestExact(int begin, int end, double size) const;
    bool cutsCluster(int begin, int end);
    double scale(double size, double from) const;
    // Bounds of the width of [begin, end) on a line of its own at `size`, from the reference.
    std::pair<double, double> estimatedWidth(int begin, int end, double size);
    // The height of the source line `k` at the reference size; -1 when unknown.
    double sourceLineHeight(std::size_t k);
    // Bounds of a line's height at `size`: equal when it is known exactly.
    std::pair<double, double> heightBounds(const TextLine& line, double size);
    // The tallest font (in ems) that a letter of the line takes.
    double letterHeight(const TextLine& line);
    // The least of letterHeight over the words (split at spaces and line breaks); -1 when a word
    // is empty or has no letter.
    double shortestWord();
    // A character of a script of its own, which takes the same font wherever it stands.
    static bool isLetter(const std::string& c);
    // Slack for positions rounded to 1/1024 pixel at one size and scaled by `ratio` to another.
    double rounding(int begin, int end, double ratio) const;
    static double heightSlack(double ratio);
    const Metrics& exact(int begin, int end, double size);

    const engine::TextField& field_;
    Box box_;
    double refSize_;
    engine::TextFormat format_;  // of every character, at the reference size
    const FitText& text_;
    double leading_ = 0;
    std::optional<Reference> reference_;
    std::vector<double> letterHeight_;  // em height of each letter's font; 0 for other characters
    std::optional<double> shortestWord_;
    std::map<std::tuple<int, int, double>, Metrics> exact_;
};

}  // namespace game::loc
