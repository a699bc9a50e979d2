/*
 * Shows a script's text in one field and makes its first link pressable. setText keeps the raw
 * string, findLink takes the tag out and reports where the visible part lies, and the link's look
 * and button are then laid over that range. format_ holds the element's own look, and most setters
 * change it and reapply it to the whole field.
 */
#include "game/privacy/OrvText.h"

#include <cctype>
#include <cmath>

#include "engine/text/Utf8.h"
#include "game/privacy/OrvButton.h"
#include "game/privacy/OrvPicture.h"

namespace game::privacy {

namespace {

// The link found in a raw text: where its visible text lies in the shown text (in characters),
// its look and its commands.
struct Link {
    std::string shown;
    // A half-open range: end is the index just past the last visible character. Both count
    // characters and not bytes, as the text field's calls expect.
    int begin = 0, end = 0;
    std::optional<std::uint32_t> color;
    bool underline = false;
    std::optional<double> size;
    std::optional<std::string> commands;
};

// The text after `key` in the raw text, if the key occurs.
std::optional<std::string_view> after(std::string_view raw, std::string_view key) {
    size_t at = raw.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    return raw.substr(at + key.size());
}

// Handles the first link only. The settings are searched for in the whole raw text, and the first
// occurrence of each key counts.
std::optional<Link> findLink(const std::string& raw) {
    size_t open = raw.find("<a");
    if (open == std::string::npos) return std::nullopt;
    size_t gt = raw.find('>', open);
    size_t close = gt == std::string::npos ? std::string::npos : raw.find("</a>", gt);
    if (close == std::string::npos) return std::nullopt;  // no whole tag: the text shows as it is
    Link link;
    std::string before = raw.substr(0, open), visible = raw.substr(gt + 1, close - gt - 1);
    // With "Go " before the tag, "here" inside it and " now" after it, shown is "Go here now",
    // begin is 3 and end is 7. The 4 skips the closing tag.
    link.shown = before + visible + raw.substr(close + 4);
    link.begin = int(engine::Utf8::length(before));
    link.end = link.begin + int(engine::Utf8::length(visible));
    // Eight characters hold exactly the "0xRRGGBB" form, and the mask keeps the 24 colour bits.
    if (auto c = after(raw, "color="))
        link.color = std::uint32_t(Value(std::string(c->substr(0, 8))).integer()) & 0xFFFFFF;
    if (auto u = after(raw, "underline=")) link.underline = !u->empty() && (*u)[0] == '1';
    if (auto s = after(raw, "textSize=")) {
        size_t n = 0;
        while (n < s->size() && (std::isdigit(static_cast<unsigned char>((*s)[n])) || (*s)[n] == '.')) ++n;
        if (n > 0) link.size = Value(std::string(s->substr(0, n))).integer();
    }
    if (auto p = after(raw, "onPress=[")) {
        // If the closing bracket is missing, end is npos and substr takes the rest of the text as
        // commands.
        size_t end = p->find(']');
        link.commands = std::string(p->substr(0, end));
    }
    return link;
}

}  // namespace

OrvText::OrvText(CtrlEU& ctrl) : OrvEf(ctrl), tf(std::make_shared<engine::TextField>()) {
    tf->setName("tf");
    tf->setSelectable(false);
    tf->setMouseEnabled(false);
    format_.font = "_sans";
    format_.bold = true;
    tf->setDefaultTextFormat(format_);
    addChild(tf);
}

void OrvText::applyFormat() {
    tf->setDefaultTextFormat(format_);
    tf->setTextFormat(format_);
}

void OrvText::setText(const std::string& text) {
    // The untouched text is kept for the "text" property, which thus returns the tag and settings
    // the script wrote.
    raw_ = text;
    std::string clean = engine::Utf8::valid(text);  // the script comes from the network
    std::optional<Link> link = findLink(clean);
    tf->setText(link ? link->shown : clean);
    // Has to come before the link's look, since it formats the whole text and would otherwise
    // cover the link's range.
    applyFormat();
    if (!link) return;
    engine::TextFormat look;
    // The element's colour and size carry over; a size of 0 would hide the link, so none keeps the field's.
    look.color = link->color.value_or(format_.color.value_or(0));
    if (link->size && *link->size > 0) look.size = *link->size;
    else if (format_.size) look.size = format_.size;
    look.underline = link->underline;
    if (link->end > link->begin) tf->setTextFormat(look, link->begin, link->end);
    if (link->commands) placeLinkButton(link->begin, link->end, *link->commands);
}

// One button serves every link of this element: it is built once, then gets new commands, position
// and size each time.
void OrvText::placeLinkButton(int begin, int end, const std::string& commands) {
    if (!btn) {
        btn = std::make_shared<OrvButton>(ctrl());
        btn->setName("btn");
        btn->setText("");
        btn->txt->setWidth(2);
        btn->txt->setHeight(2);
        btn->bg->setDefPic("BmpBgDark");
    }
    btn->setOnPress(commands);
    auto first = tf->getCharBoundaries(begin);
    if (!first) return;  // an empty link (or one on a line break) has nothing to press
    double right = first->x + first->width, height = first->height;
    // The right edge is preferably the left edge of the character after the link, if that sits on
    // the same line: a link starting at x 10 with the next character at 52 gets width 42. At the
    // end of the text or before a line change, the last link character's own right edge is used.
    if (auto next = end < tf->length() ? tf->getCharBoundaries(end) : std::nullopt;
        next && std::abs(next->y - first->y) < 0.5) {
        right = next->x;
        height = next->height;
    } else if (auto last = tf->getCharBoundaries(end - 1)) {
        right = last->x + last->width;
        height = last->height;
    }
    btn->setScale(1);
    btn->setPosition(tf->x() + first->x, tf->y() + first->y);
    // A link that wraps can end to the left of where it starts, so a zero or negative width is
    // never set.
    if (right > first->x) btn->setWidth(right - first->x);
    btn->setHeight(height);
    btn->setAlpha(0);
    addChild(btn);
}

void OrvText::setTextSize(int size) {
    format_.size = size;
    applyFormat();
}

void OrvText::setFont(const std::string& font) {
    format_.font = font;
    applyFormat();
}

void OrvText::setAlign(const std::string& align) {
    using engine::TextAlign;
    // An unknown name, like an empty one, aligns left.
    format_.align = align == "center" ? TextAlign::Center
                    : align == "right" ? TextAlign::Right
                    : align == "justify" ? TextAlign::Justify
                                         : TextAlign::Left;
    applyFormat();
}

// The colour stays in format_ and so reaches later texts and links without a colour of their own;
// the "textColor" property goes straight to the field and leaves format_ alone.
void OrvText::setColor(const std::string& color) {
    format_.color = std::uint32_t(Value(color).integer()) & 0xFFFFFF;
    applyFormat();
}

bool OrvText::setProperty(const std::string& name, const Value& value) {
    // Null becomes empty text, so a script can clear the text by setting it to null.
    std::string text = value.isNull() ? "" : value.text();
    if (name == "text") setText(text);
    else if (name == "textSize") setTextSize(value.integer());
    else if (name == "font") setFont(text);
    else if (name == "align") setAlign(text);
    else if (name == "color") setColor(text);
    else if (name == "textColor") tf->setTextColor(std::uint32_t(value.integer()) & 0xFFFFFF);
    else if (name == "width" || name == "height") {
        double v = value.number();
        // Negative or non-finite sizes are dropped, though the property still counts as handled.
        if (std::isfinite(v) && v >= 0) name == "width" ? setWidth(v) : setHeight(v);
    } else return OrvEf::setProperty(name, value);
    return true;
}

std::optional<Value> OrvText::property(const std::string& name) const {
    if (name == "text") return Value(raw_);
    if (name == "textSize") return format_.size ? Value(int(*format_.size)) : Value();
    // The colour comes back in decimal whatever form it was set in: "0xFF0000" reads as
    // "16711680".
    if (name == "color") return format_.color ? Value(std::to_string(*format_.color)) : Value();
    if (name == "textColor") return Value(double(tf->textColor()));
    if (name == "width") return Value(width());
    if (name == "height") return Value(height());
    return OrvEf::property(name);
}

engine::DisplayObject* OrvText::part(const std::string& name) const {
    if (name == "tf") return tf.get();
    if (name == "btn") return btn.get();
    return nullptr;
}

void OrvText::dispose() {
    OrvEf::dispose();
    if (btn) btn->dispose();
}

}  // namespace game::privacy
