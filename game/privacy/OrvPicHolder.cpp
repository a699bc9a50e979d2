/*
 * Holds at most one picture in an inner container and sizes that container, leaving the element's
 * own scale free for the "scale" property. setDefPic swaps the picture through the subclass's
 * make(), then applySize puts back the size asked for, which outlives each picture.
 */
#include "game/privacy/OrvPicHolder.h"

#include <cmath>

#include "game/privacy/GM.h"

namespace game::privacy {

OrvPicHolder::OrvPicHolder(CtrlEU& ctrl) : OrvEf(ctrl), holder_(std::make_shared<engine::Container>()) {
    addChild(holder_);
}

engine::DisplayObject* OrvPicHolder::picture() const {
    return holder_->numChildren() ? holder_->getChildAt(0).get() : nullptr;
}

void OrvPicHolder::setDefPic(const std::string& name) {
    holder_->removeChildren();
    // Drops the stretch left by the previous picture's size; without this, a new picture with only
    // one dimension asked for would inherit the other from the old one.
    holder_->setScale(1);
    if (auto pic = make(name)) holder_->addChild(pic);
    applySize();
}

// A size set while nothing is shown waits in width_ and height_ until setDefPic brings a picture.
void OrvPicHolder::applySize() {
    if (!picture()) return;
    if (width_) holder_->setWidth(*width_);
    if (height_) holder_->setHeight(*height_);
}

double OrvPicHolder::width() const { return picture() ? holder_->width() : 0; }
double OrvPicHolder::height() const { return picture() ? holder_->height() : 0; }

void OrvPicHolder::setWidth(double w) {
    width_ = w;
    applySize();
}

void OrvPicHolder::setHeight(double h) {
    height_ = h;
    applySize();
}

bool OrvPicHolder::setProperty(const std::string& name, const Value& value) {
    if (name == "defPic") {
        setDefPic(value.text());
    } else if (name == "color") {
        GM::setColorHex(*this, value.text());
    } else if (name == "width" || name == "height") {
        double v = value.number();
        // NaN or infinity is ignored, yet the property still counts as handled.
        if (std::isfinite(v)) name == "width" ? setWidth(v) : setHeight(v);
    } else if (name == "scale") {
        double v = value.number();
        if (std::isfinite(v)) setScale(v);
    } else {
        return OrvEf::setProperty(name, value);
    }
    return true;
}

std::optional<Value> OrvPicHolder::property(const std::string& name) const {
    if (name == "width") return Value(width());
    if (name == "height") return Value(height());
    return OrvEf::property(name);
}

void OrvPicHolder::dispose() {
    OrvEf::dispose();
    holder_->removeChildren();
}

}  // namespace game::privacy
