/*
 * Assembles a button from a background picture and a text label, and maps script properties onto
 * the two. Names it doesn't handle fall through to the base element, which also supplies the press
 * commands.
 */
#include "game/privacy/OrvButton.h"

#include "game/privacy/OrvPicture.h"
#include "game/privacy/OrvText.h"

namespace game::privacy {

OrvButton::OrvButton(CtrlEU& ctrl)
    : OrvEf(ctrl), txt(std::make_shared<OrvText>(ctrl)), bg(std::make_shared<OrvPicture>(ctrl)) {
    bg->setName("bg");
    txt->setName("txt");
    addChild(bg);
    addChild(txt);
    // The picture comes before the label's layout, which is computed from the background's size.
    bg->setDefPic("BmpBtnHoney");
    txt->setText("Accept");
    txt->setTextSize(DFL_SIZE);
    txt->setWidth(0.9 * bg->width());
    txt->setHeight(DFL_SIZE + adt);
    txt->setPosition((bg->width() - txt->width()) / 2, (bg->height() - txt->height()) / 2);
    txt->setColor("0");
    txt->setAlign("center");
}

void OrvButton::setText(const std::string& text) { txt->setText(text); }

void OrvButton::setTextSize(int size) {
    txt->setTextSize(size);
    txt->setHeight(size + adt);
    // With a background 100 high, size 36 and adt 10, the label is 46 high and y is 3 + (100 - 46
    // - 10) / 2 = 25.
    txt->setY(3 + (bg->height() - txt->height() - adt) / 2);
}

bool OrvButton::setProperty(const std::string& name, const Value& value) {
    std::string text = value.isNull() ? "" : value.text();
    if (name == "text") setText(text);
    else if (name == "textSize") setTextSize(value.integer());
    else if (name == "textColor") txt->setColor(text);
    else if (name == "color") bg->setProperty("color", value);
    else if (name == "adt") adt = value.integer();
    else return OrvEf::setProperty(name, value);
    return true;
}

std::optional<Value> OrvButton::property(const std::string& name) const {
    if (name == "adt") return Value(adt);
    if (name == "text") return Value(txt->rawText());
    return OrvEf::property(name);
}

engine::DisplayObject* OrvButton::part(const std::string& name) const {
    if (name == "txt") return txt.get();
    if (name == "bg") return bg.get();
    return nullptr;
}

void OrvButton::dispose() {
    OrvEf::dispose();
    txt->dispose();
    bg->dispose();
}

}  // namespace game::privacy
