#pragma once

#include <string>

#include "engine/display/TextField.h"
#include "engine/text/TextFormat.h"

namespace game::loc {

// How the localisation engine shrinks a text into its field: the font goes down one pixel at a
// time until the text, wrapped at spaces by `claclLen`, fits the field's lines, width and height.
// Subclasses differ only in how they measure; their results are the same.
class TextFit {
public:
    // Pixels added to a measured line width before it is compared with the field width.
    static constexpr double WIDTH_MARGIN = 0;
    // At most this many sizes are tried.
    static constexpr int MAX_STEPS = 100;

    virtual ~TextFit();

    // Tries `workingSize` - 1, - 2, ... until the text fits in `maxLine` lines within w x h (the
    // width measured `dSclX` times wider). `format` is left at the last size tried, which is
    // returned; the field keeps the wrapped text.
    virtual double shrink(engine::TextField& tf, const std::string& str, engine::TextFormat& format,
                          double workingSize, int maxLine, double w, double h, double dSclX) const;

    // Lays the field's text out in `format` and wraps it, a character at a time, by turning the last
    // space into a line break whenever the text grows wider than the field; a line without a space
    // counts 1000 lines and loses its last character to the break. Returns the line count and
    // leaves the wrapped text in the field. Once the count exceeds `enough` the caller has its
    // answer: an implementation may stop there and leave any text in the field.
    virtual int claclLen(engine::TextField& tf, const engine::TextFormat& format, double dSclX,
                         int enough) const = 0;

    // Lays the final format (the fitted size with the language's correction) over the fitted text.
    virtual void finishFormat(engine::TextField& tf, const engine::TextFormat& format) const;

protected:
    // The field width measured with an empty text; the field gets its text back in `format`.
    static double emptyWidth(engine::TextField& tf, const engine::TextFormat& format);
    // Whether a width, as the field measures it, is too wide for the field width w.
    static bool tooWide(double textWidth, double dSclX, double w);
};

}  // namespace game::loc
