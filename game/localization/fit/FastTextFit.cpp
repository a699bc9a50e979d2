#include "game/localization/fit/FastTextFit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/localization/fit/FitEstimate.h"
#include "game/localization/fit/FitText.h"

namespace game::loc {

namespace {

bool formatted(const engine::TextField& tf, const engine::TextFormat& format) {
    engine::TextFormat now = tf.getTextFormat();
    return now == now.overlaid(format);
}

}  // namespace

bool FastTextFit::measurable(const engine::TextField& tf) {
    return !tf.wordWrap() && tf.autoSize() == engine::AutoSize::None &&
           tf.getTextFormat().letterSpacing.value_or(0) == 0;
}

template <class Measure>
int FastTextFit::wrap(Measure& measure, const std::string& text, double size, int enough, Shown& shown) {
    const std::vector<TextLine>& source = measure.sourceLines();
    bool over = std::any_of(source.begin(), source.end(),
                            [&](const TextLine& l) { return measure.tooWide(l.begin, l.end, size); });
    if (!over) {
        shown = {text, source};
        return 1;
    }
    // Too wide for one line, it wraps into two at least: where does not matter when one is enough.
    if (enough < 2) return 2;
    // Without a space, the first break costs 1000 lines, whichever character it comes at.
    const std::vector<std::string>& chars = measure.chars();
    if (enough < NO_SPACE_LINES && std::find(chars.begin(), chars.end(), " ") == chars.end()) return NO_SPACE_LINES;
    WrapLines partial(measure.chars(), [&](int b, int e) { return measure.tooWide(b, e, size); });
    const int length = int(measure.chars().size());
    int lines = 1;
    for (int i = 0; i < length; ++i) {
        over = partial.add();
        if (i + 1 == length) shown = {partial.text(), partial.lines()};  // what the field ends with
        if (!over) continue;
        ++lines;
        if (!partial.breakAtLastSpace()) {
            lines += 1000;
            partial.breakAtLastChar();
        }
        if (lines > enough) return lines;
    }
    return lines;
}

template <class Measure>
bool FastTextFit::overBox(Measure& measure, const std::vector<TextLine>& lines, double size) {
    // Either test may settle it: both answer from what is known before anything is laid out.
    std::optional<bool> wide = measure.widerThanBox(lines, size, false);
    if (wide == true) return true;
    std::optional<bool> tall = measure.tallerThanBox(lines, size, false);
    if (tall == true) return true;
    return (!wide && *measure.widerThanBox(lines, size, true)) || (!tall && *measure.tallerThanBox(lines, size, true));
}

template <class Measure>
bool FastTextFit::tooTallToWrap(Measure& measure, int maxLine, double size) {
    // Too wide for one line, the text shows two lines at least, or the one line too wide for the
    // box: this size fails wherever the lines would break.
    static_assert(WIDTH_MARGIN <= 4, "a line too wide to wrap must be too wide for the box");
    if (maxLine < 2 || !measure.twoLinesTooTall(size)) return false;
    const std::vector<TextLine>& source = measure.sourceLines();
    return std::any_of(source.begin(), source.end(),
                       [&](const TextLine& l) { return measure.tooWide(l.begin, l.end, size); });
}

template <class Measure>
FastTextFit::Outcome FastTextFit::fit(Measure& measure, const std::string& str, double workingSize, int maxLine) {
    Outcome out{workingSize, false, {}};
    int lines = 10000, steps = 0;
    while (lines > maxLine || overBox(measure, out.shown.lines, out.size)) {
        if (++steps > MAX_STEPS) {
            out.capped = true;
            break;
        }
        out.size -= 1;
        // More lines than allowed stand for a size that fails without its wrapping.
        lines = tooTallToWrap(measure, maxLine, out.size) ? maxLine + 1
                                                          : wrap(measure, str, out.size, maxLine, out.shown);
    }
    return out;
}

double FastTextFit::shrink(engine::TextField& tf, const std::string& str, engine::TextFormat& format,
                           double workingSize, int maxLine, double w, double h, double dSclX) const {
    lastFitted_.reset();
    if (!std::isfinite(workingSize)) return TextFit::shrink(tf, str, format, workingSize, maxLine, w, h, dSclX);
    // The unwrapped text, laid out where the fitting will likely end, corrected as the language
    // will be: when the guess is right, that is the layout the field shows.
    tf.setText(str);
    const FitText text(tf.text());
    const TextMeasure::Box box{w, w, h, dSclX};
    FitEstimate estimate(text, format, box);
    const Outcome guess = fit(estimate, str, workingSize, maxLine);
    const double probe = guess.size + (guess.shown.text == str ? correction_ : 0);
    format.size = probe;
    tf.setTextFormat(format);
    if (!measurable(tf)) return TextFit::shrink(tf, str, format, workingSize, maxLine, w, h, dSclX);
    TextMeasure measure(tf, text, probe, box);

    const Outcome result = fit(measure, str, workingSize, maxLine);

    // The field keeps the fitted text; finishFormat lays the final format over it, which the
    // layout made at the guess already has when the guess was right.
    format.size = result.size;
    lastFitted_ = result.size;
    const std::string& shown = result.capped ? str : result.shown.text;
    if (result.capped || tf.text() != shown) tf.setText(shown);
    return result.size;
}

int FastTextFit::claclLen(engine::TextField& tf, const engine::TextFormat& format, double dSclX, int enough) const {
    if (!measurable(tf)) return literal_.claclLen(tf, format, dSclX, enough);
    const double w = emptyWidth(tf, format);
    if (!tooWide(tf.textWidth(), dSclX, w)) return 1;
    const FitText text(tf.text());
    double size = tf.getTextFormat().size.value_or(12);
    TextMeasure measure(tf, text, size, {w, w, 0, dSclX});
    Shown shown;
    int lines = wrap(measure, text.text, size, enough, shown);
    if (lines <= enough) {
        tf.setText(shown.text);
        tf.setTextFormat(format);
    }
    return lines;
}

void FastTextFit::finishFormat(engine::TextField& tf, const engine::TextFormat& format) const {
    if (lastFitted_ && format.size) correction_ = *format.size - *lastFitted_;
    lastFitted_.reset();
    if (!formatted(tf, format)) tf.setTextFormat(format);
}

}  // namespace game::loc
