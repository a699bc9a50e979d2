/*
 * Reads the definition of a text field from JSON and builds display fields from it. Reading turns
 * the words for alignment and sizing into enum values and throws on unknown ones, so making a
 * field has nothing left to check. Each call of make creates a new TextField and sets it up from
 * the stored values; the symbol itself does not change. What the JSON leaves out keeps the
 * defaults of the class, such as a box of 100 by 100.
 */
#include "engine/library/TextSymbol.h"

#include <stdexcept>

namespace engine {

namespace {

// The match is exact, case included: "Left" throws.
TextAlign alignOf(const std::string& s) {
    if (s == "left") return TextAlign::Left;
    if (s == "center") return TextAlign::Center;
    if (s == "right") return TextAlign::Right;
    if (s == "justify") return TextAlign::Justify;
    throw std::runtime_error("\"align\" must be \"left\", \"center\", \"right\" or \"justify\", not \"" + s + "\"");
}

// Not the same set as for "align": "none" is a choice here, and "justify" throws.
AutoSize autoSizeOf(const std::string& s) {
    if (s == "none") return AutoSize::None;
    if (s == "left") return AutoSize::Left;
    if (s == "center") return AutoSize::Center;
    if (s == "right") return AutoSize::Right;
    throw std::runtime_error("\"autoSize\" must be \"none\", \"left\", \"center\" or \"right\", not \"" + s + "\"");
}

TextFormat readFormat(const nlohmann::json& value, JsonFields& parent) {
    JsonFields f(value, "\"format\"", parent);
    TextFormat format;
    format.font = f.optionalText("font");
    format.size = f.optionalNumber("size");
    format.bold = f.optionalFlag("bold");
    format.italic = f.optionalFlag("italic");
    format.underline = f.optionalFlag("underline");
    format.color = f.optionalColor("color");
    // The word has to be translated, so this one is tested first; without "align" the format keeps
    // the value it was constructed with.
    if (auto align = f.optionalText("align")) format.align = alignOf(*align);
    format.leading = f.optionalNumber("leading");
    format.letterSpacing = f.optionalNumber("letterSpacing");
    return format;
}

}  // namespace

std::shared_ptr<TextSymbol> TextSymbol::read(std::string name, std::string file, JsonFields& f) {
    std::shared_ptr<TextSymbol> s(new TextSymbol(std::move(name), std::move(file)));
    // Width comes first: [200, 40] gives a field 200 wide and 40 high. Both are replaced together
    // or not at all.
    if (auto box = f.optionalNumbers("box", 2)) {
        s->width_ = (*box)[0];
        s->height_ = (*box)[1];
    }
    s->text_ = f.text("text");
    s->html_ = f.flag("html", false);
    // A null pointer means that there is no "format"; format_ then stays as constructed.
    if (const auto* format = f.get("format")) s->format_ = readFormat(*format, f);
    s->wordWrap_ = f.flag("wordWrap", false);
    s->multiline_ = f.flag("multiline", false);
    s->selectable_ = f.flag("selectable", false);
    // An unknown word throws out of read, so the half-filled symbol is never returned.
    if (auto autoSize = f.optionalText("autoSize")) s->autoSize_ = autoSizeOf(*autoSize);
    return s;
}

DisplayObjectPtr TextSymbol::make() const {
    auto field = std::make_shared<TextField>();
    field->setSymbolName(name());
    field->setDefaultTextFormat(format_);
    field->setWidth(width_);
    field->setHeight(height_);
    field->setWordWrap(wordWrap_);
    field->setMultiline(multiline_);
    field->setSelectable(selectable_);
    field->setAutoSize(autoSize_);
    // The text goes in last, when the field already has its format, size and flags. Only one of
    // the two setters is called, so html_ alone decides whether the string is taken as markup.
    if (html_) field->setHtmlText(text_);
    else field->setText(text_);
    return field;
}

}  // namespace engine
