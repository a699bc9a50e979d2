/*
 * Combines partial formats field by field. One walker, eachField, pairs up the fields of two
 * formats, and overlaid and common differ only in the rule they pass to it; both work on a copy
 * and leave their inputs alone.
 */
#include "engine/text/TextFormat.h"

namespace engine {

namespace {

template <class T>
void overlay(std::optional<T>& field, const std::optional<T>& over) {
    if (over) field = over;
}

// A field set on one side only also counts as different and is cleared. Once cleared it stays so,
// which lets common be applied across many formats in turn.
template <class T>
void keepIfEqual(std::optional<T>& field, const std::optional<T>& other) {
    if (field != other) field.reset();
}

// Calls `f(mine, theirs)` for every field of two formats.
template <class F>
void eachField(TextFormat& a, const TextFormat& b, F f) {
    f(a.font, b.font);
    f(a.size, b.size);
    f(a.bold, b.bold);
    f(a.italic, b.italic);
    f(a.underline, b.underline);
    f(a.color, b.color);
    f(a.align, b.align);
    f(a.leading, b.leading);
    f(a.letterSpacing, b.letterSpacing);
    f(a.url, b.url);
}

}  // namespace

TextFormat TextFormat::defaults() {
    TextFormat f;
    f.font = "Noto Sans";
    f.size = 12;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.color = 0x000000;
    f.align = TextAlign::Left;
    f.leading = 0;
    f.letterSpacing = 0;
    f.url = "";
    return f;
}

TextFormat TextFormat::overlaid(const TextFormat& over) const {
    TextFormat out = *this;
    eachField(out, over, [](auto& mine, const auto& theirs) { overlay(mine, theirs); });
    return out;
}

TextFormat TextFormat::common(const TextFormat& other) const {
    TextFormat out = *this;
    eachField(out, other, [](auto& mine, const auto& theirs) { keepIfEqual(mine, theirs); });
    return out;
}

}  // namespace engine
