/*
 * Counts wrapped lines by growing a partial text in the field and testing the width after each
 * character, once the whole text has proved too wide.
 */
#include "game/localization/fit/LiteralTextFit.h"

#include "engine/text/Utf8.h"

namespace game::loc {

int LiteralTextFit::claclLen(engine::TextField& tf, const engine::TextFormat& format, double dSclX, int) const {
    const double w = emptyWidth(tf, format);
    if (!tooWide(tf.textWidth(), dSclX, w)) return 1;
    const std::string text = tf.text();
    const int length = engine::Utf8::length(text);
    int lines = 1;
    std::string partial;
    for (int i = 0; i < length; ++i) {
        partial += engine::Utf8::charAt(text, i);
        tf.setText(partial);
        tf.setTextFormat(format);
        if (!tooWide(tf.textWidth(), dSclX, w)) continue;
        ++lines;
        std::size_t space = partial.rfind(' ');
        if (space != std::string::npos) {
            partial[space] = '\n';
        } else {
            lines += 1000;
            // The character that overflowed is dropped, not moved down: "abc" too wide at c
            // becomes "ab\n", and the count rises by 1001 in all.
            partial = engine::Utf8::substr(partial, 0, engine::Utf8::length(partial) - 1) + "\n";
        }
    }
    return lines;
}

}  // namespace game::loc
