/*
 * Steps the font size down until the wrapped text fits, and holds the field-width helpers for line
 * counting.
 */
#include "game/localization/fit/TextFit.h"

#include <cmath>

namespace game::loc {

TextFit::~TextFit() = default;

double TextFit::shrink(engine::TextField& tf, const std::string& str, engine::TextFormat& format,
                       double workingSize, int maxLine, double w, double h, double dSclX) const {
    // Above any ordinary maxLine, this forces a first pass: a workingSize of 20 is first tried at
    // 19.
    int lines = 10000;
    int steps = 0;
    while (lines > maxLine || tf.textHeight() + 5 > h || tf.textWidth() * dSclX + 5 > w) {
        // Each pass starts from the unwrapped text, since claclLen may have left line breaks in
        // the field; when the steps run out, the unwrapped text stays.
        tf.setText(str);
        if (++steps > MAX_STEPS) break;
        workingSize -= 1;
        format.size = workingSize;
        tf.setTextFormat(format);
        lines = claclLen(tf, format, dSclX, maxLine);
    }
    return workingSize;
}

void TextFit::finishFormat(engine::TextField& tf, const engine::TextFormat& format) const {
    tf.setTextFormat(format);
}

double TextFit::emptyWidth(engine::TextField& tf, const engine::TextFormat& format) {
    const std::string text = tf.text();
    tf.setText("");
    double w = std::trunc(tf.width());
    tf.setText(text);
    tf.setTextFormat(format);
    return w;
}

bool TextFit::tooWide(double textWidth, double dSclX, double w) {
    // The fraction is dropped before comparing: 99.9 still fits a width of 99.
    return std::trunc(textWidth * dSclX) + WIDTH_MARGIN > w;
}

}  // namespace game::loc
