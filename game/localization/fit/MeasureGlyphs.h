#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/text/TextFormat.h"

namespace game::loc {

// The advance and line height of single characters in one font (family, weight and style), each
// laid out once on its own and kept, in ems of the font size. They ignore kerning and shaping
// between characters, so their sums only guess a text's size.
class MeasureGlyphs {
public:
    struct Glyph {
        double advance = 0;  // laid out on its own
        double height = 0;   // of the line it makes on its own: its font's
        double joined = 0;   // a guess at its advance inside a word (a mark on its base, a joined form)
    };

    // At most this many characters are kept per font; past it the font starts afresh.
    static constexpr std::size_t MAX_GLYPHS = 4096;

    // The glyphs of the font of `format` (its family, bold and italic).
    static MeasureGlyphs& of(const engine::TextFormat& format);
    // Forgets every font's glyphs: a first use, for benchmarks.
    static void clearAll();

    // `ch` is one character as UTF-8.
    Glyph glyph(const std::string& ch);

private:
    explicit MeasureGlyphs(const engine::TextFormat& format);
    // The width and height of a text laid out on its own.
    std::pair<double, double> measure(const std::string& text) const;
    double joined(const std::string& ch, double advance) const;

    engine::TextFormat format_;  // of the font, at the measuring size
    std::unordered_map<std::uint32_t, Glyph> glyphs_;  // by code point
};

}  // namespace game::loc
