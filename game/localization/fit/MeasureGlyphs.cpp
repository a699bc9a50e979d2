#include "game/localization/fit/MeasureGlyphs.h"

#include <glib.h>

#include <map>
#include <memory>
#include <tuple>

#include "engine/text/StyledText.h"
#include "engine/text/TextLayout.h"

namespace game::loc {

namespace {

// Large enough that positions rounded to 1/1024 pixel hardly move an em.
constexpr double MEASURING_SIZE = 100;

// A letter to carry a mark: one of the mark's script, else the dotted circle that stands for one.
std::string baseFor(gunichar mark) {
    switch (g_unichar_get_script(mark)) {
        case G_UNICODE_SCRIPT_DEVANAGARI: return "\u0915";
        case G_UNICODE_SCRIPT_BENGALI: return "\u0995";
        case G_UNICODE_SCRIPT_THAI: return "\u0E01";
        default: return "\u25CC";
    }
}

constexpr gunichar KASHIDA = 0x0640;
const std::string KASHIDA_UTF8 = "\u0640";

using FontKey = std::tuple<std::string, bool, bool>;

std::map<FontKey, std::unique_ptr<MeasureGlyphs>>& fonts() {
    static std::map<FontKey, std::unique_ptr<MeasureGlyphs>> all;
    return all;
}

engine::TextFormat fontOf(const engine::TextFormat& format) {
    engine::TextFormat font;
    font.font = format.font;
    font.bold = format.bold;
    font.italic = format.italic;
    font.size = MEASURING_SIZE;
    return engine::TextFormat::defaults().overlaid(font);
}

}  // namespace

MeasureGlyphs::MeasureGlyphs(const engine::TextFormat& format) : format_(fontOf(format)) {}

MeasureGlyphs& MeasureGlyphs::of(const engine::TextFormat& format) {
    engine::TextFormat font = fontOf(format);
    auto& slot = fonts()[{*font.font, *font.bold, *font.italic}];
    if (!slot) slot.reset(new MeasureGlyphs(font));
    return *slot;
}

void MeasureGlyphs::clearAll() { fonts().clear(); }

MeasureGlyphs::Glyph MeasureGlyphs::glyph(const std::string& ch) {
    const std::uint32_t c = g_utf8_get_char(ch.c_str());
    if (auto known = glyphs_.find(c); known != glyphs_.end()) return known->second;
    if (glyphs_.size() >= MAX_GLYPHS) glyphs_.clear();
    auto [advance, height] = measure(ch);
    return glyphs_[c] = {advance, height, joined(ch, advance)};
}

std::pair<double, double> MeasureGlyphs::measure(const std::string& text) const {
    engine::TextLayout layout;
    layout.update(engine::StyledText(text, format_), format_, 1, -1, false);
    return {layout.width() / MEASURING_SIZE, layout.height() / MEASURING_SIZE};
}

double MeasureGlyphs::joined(const std::string& ch, double advance) const {
    const gunichar c = g_utf8_get_char(ch.c_str());
    switch (g_unichar_type(c)) {
        case G_UNICODE_NON_SPACING_MARK:
        case G_UNICODE_ENCLOSING_MARK:
            return 0;  // drawn over its base
        case G_UNICODE_SPACING_MARK: {
            // On its own it gets a dotted circle for a base: give it a letter of its script.
            const std::string base = baseFor(c);
            return measure(base + ch).first - measure(base).first;
        }
        default:
            break;
    }
    // An Arabic letter inside a word takes its medial or final form, which kashidas bring out.
    if (g_unichar_get_script(c) != G_UNICODE_SCRIPT_ARABIC || c == KASHIDA) return advance;
    return measure(KASHIDA_UTF8 + ch + KASHIDA_UTF8).first - 2 * measure(KASHIDA_UTF8).first;
}

}  // namespace game::loc
