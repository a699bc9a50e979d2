/*
 * Finds the first size, going down in steps of one, at which a text fits its box and line limit.
 * shrink puts the unwrapped text into the field once, builds a measure from that layout and calls
 * wrap for each size; claclLen uses wrap to count lines at the field's present size. Fields that
 * measurable refuses go to the base or literal algorithm instead.
 */
#include "game/localization/FastTextFit.h"

#include <algorithm>
#include <cmath>

namespace game::loc {

namespace {

// The field already carries the format when laying it over the current one changes nothing.
bool formatted(const engine::TextField& tf, const engine::TextFormat& format) {
    engine::TextFormat now = tf.getTextFormat();
    return now == now.overlaid(format);
}

}  // namespace

bool FastTextFit::measurable(const engine::TextField& tf) {
    return !tf.wordWrap() && tf.autoSize() == engine::AutoSize::None &&
           tf.getTextFormat().letterSpacing.value_or(0) == 0;
}

// A result above enough may leave shown stale or incomplete, so callers compare the count before
// they use shown.
int FastTextFit::wrap(TextMeasure& measure, const std::string& text, double size, int enough, Shown& shown) {
    const std::vector<TextLine>& source = measure.sourceLines();
    bool over = std::any_of(source.begin(), source.end(),
                            [&](const TextLine& l) { return measure.tooWide(l.begin, l.end, size); });
    if (!over) {
        shown = {text, source};
        return 1;
    }
    // Too wide for one line, it wraps into two at least: where does not matter when one is enough.
    if (enough < 2) return 2;
    WrapLines partial(measure.chars(), [&](int b, int e) { return measure.tooWide(b, e, size); });
    const int length = int(measure.chars().size());
    int lines = 1;
    for (int i = 0; i < length; ++i) {
        over = partial.add();
        if (i + 1 == length) shown = {partial.text(), partial.lines()};  // what the field ends with
        if (!over) continue;
        ++lines;
        if (!partial.breakAtLastSpace()) {
            // A line with no space to break at is cut inside a word. The 1000 makes that size fail
            // any ordinary limit: with enough = 2, the first such cut gives 1 + 1 + 1000 = 1002,
            // and shrink tries a smaller size.
            lines += 1000;
            partial.breakAtLastChar();
        }
        if (lines > enough) return lines;
    }
    return lines;
}

double FastTextFit::shrink(engine::TextField& tf, const std::string& str, engine::TextFormat& format,
                           double workingSize, int maxLine, double w, double h, double dSclX) const {
    if (!std::isfinite(workingSize)) return TextFit::shrink(tf, str, format, workingSize, maxLine, w, h, dSclX);
    // The reference: what the plain loop shows first, the unwrapped text at the first size.
    double size = workingSize - 1;
    tf.setText(str);
    format.size = size;
    tf.setTextFormat(format);
    // Asked only after text and format are set, because the letter spacing is read from the field.
    if (!measurable(tf)) return TextFit::shrink(tf, str, format, workingSize, maxLine, w, h, dSclX);
    TextMeasure measure(tf, size, {w, w, h, dSclX});

    Shown shown;
    // The large start value forces a first pass for any ordinary maxLine, so the first size tried
    // is workingSize - 1: 21 starts at 20, the size the measure was built at.
    int lines = 10000, steps = 0;
    size = workingSize;
    bool capped = false;
    while (lines > maxLine || measure.widerThanBox(shown.lines, size) || measure.tallerThanBox(shown.lines, size)) {
        if (++steps > MAX_STEPS) {
            capped = true;
            break;
        }
        size -= 1;
        lines = wrap(measure, str, size, maxLine, shown);
    }
    format.size = size;
    if (capped) {
        // After giving up, the unwrapped text is put back; the last size goes out through format
        // and the return value.
        tf.setText(str);
    } else if (tf.text() != shown.text || !formatted(tf, format)) {
        tf.setText(shown.text);
        tf.setTextFormat(format);
    }
    return size;
}

int FastTextFit::claclLen(engine::TextField& tf, const engine::TextFormat& format, double dSclX, int enough) const {
    if (!measurable(tf)) return literal_.claclLen(tf, format, dSclX, enough);
    const double w = emptyWidth(tf, format);
    if (!tooWide(tf.textWidth(), dSclX, w)) return 1;
    const std::string text = tf.text();
    double size = tf.getTextFormat().size.value_or(12);
    TextMeasure measure(tf, size, {w, w, 0, dSclX});
    Shown shown;
    int lines = wrap(measure, text, size, enough, shown);
    // Above enough the walk may have stopped early, so the field keeps its text.
    if (lines <= enough) {
        tf.setText(shown.text);
        tf.setTextFormat(format);
    }
    return lines;
}

void FastTextFit::finishFormat(engine::TextField& tf, const engine::TextFormat& format) const {
    if (!formatted(tf, format)) tf.setTextFormat(format);
}

}  // namespace game::loc
