/*
 * Resolves a dotted path against a display tree and reads or writes the property at its end. Both
 * set and get go through walk, which follows the leading segments with step and hands back the
 * object reached plus the last name. That object's own scriptable properties are tried first and
 * the built-in display ones after, while set handles the two frame commands before either. No
 * state is kept between calls.
 */
#include "game/privacy/PropertyPath.h"

#include <cmath>

#include "engine/display/Clip.h"
#include "engine/display/TextField.h"
#include "engine/text/Utf8.h"
#include "game/privacy/IScriptable.h"

namespace game::privacy {

engine::DisplayObject* PropertyPath::step(engine::DisplayObject& o, const std::string& segment) {
    // A scriptable part hides a child of the same name, because children are searched only when
    // part gives null.
    if (auto* s = dynamic_cast<IScriptable*>(&o))
        if (auto* p = s->part(segment)) return p;
    if (auto* c = o.asContainer()) return c->getChildByName(segment).get();
    return nullptr;
}

engine::DisplayObject* PropertyPath::walk(engine::DisplayObject& target, std::string_view path, std::string& last) {
    engine::DisplayObject* at = &target;
    size_t start = 0;
    // For "con.box.x" the loop steps into "con", then "box", and leaves "x" for last. A path
    // without a dot skips the loop, so the target itself is returned and the whole path is the
    // name.
    for (size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', start)) {
        at = step(*at, std::string(path.substr(start, dot - start)));
        if (!at) return nullptr;
        start = dot + 1;
    }
    last = std::string(path.substr(start));
    return at;
}

bool PropertyPath::set(engine::DisplayObject& target, std::string_view path, const Value& value) {
    std::string name;
    engine::DisplayObject* at = walk(target, path, name);
    // The name is empty when the path is empty or ends in a dot.
    if (!at || name.empty()) return false;
    if (name == "frameS" || name == "frameP") {
        auto* clip = dynamic_cast<engine::Clip*>(at);
        if (!clip) return false;
        bool play = name == "frameP";
        double n = value.number();
        // A value that reads as a number is a frame number, other text a label.
        if (!std::isnan(n) && !value.isNull()) {
            // The number is truncated, so the text "2.7" goes to frame 2. The empty text reads as
            // 0 and therefore takes this branch instead of being used as a label.
            play ? clip->gotoAndPlay(int(value.integer())) : clip->gotoAndStop(int(value.integer()));
        } else {
            play ? clip->gotoAndPlay(value.text()) : clip->gotoAndStop(value.text());
        }
        return true;
    }
    // A false from setProperty means the object does not know the name, so the display properties
    // still get their turn.
    if (auto* s = dynamic_cast<IScriptable*>(at))
        if (s->setProperty(name, value)) return true;
    return setDisplay(*at, name, value);
}

std::optional<Value> PropertyPath::get(engine::DisplayObject& target, std::string_view path) {
    std::string name;
    engine::DisplayObject* at = walk(target, path, name);
    if (!at) return std::nullopt;
    if (auto* s = dynamic_cast<IScriptable*>(at))
        if (auto v = s->property(name)) return v;
    return getDisplay(*at, name);
}

bool PropertyPath::setDisplay(engine::DisplayObject& o, const std::string& name, const Value& value) {
    using O = engine::DisplayObject;
    struct Number { const char* name; void (O::*set)(double); };
    static constexpr Number numbers[] = {{"x", &O::setX}, {"y", &O::setY}, {"scaleX", &O::setScaleX},
                                         {"scaleY", &O::setScaleY}, {"rotation", &O::setRotation},
                                         {"alpha", &O::setAlpha}, {"width", &O::setWidth}, {"height", &O::setHeight}};
    for (const Number& n : numbers) {
        if (name != n.name) continue;
        // A value that is no finite number would poison the transform: it changes nothing.
        double v = value.number();
        // The result is true even when the value is not finite, since it tells that the property
        // exists, not that it changed.
        if (std::isfinite(v)) (o.*n.set)(v);
        return true;
    }
    if (name == "visible") {
        o.setVisible(value.truth());
        return true;
    }
    if (auto* tf = dynamic_cast<engine::TextField*>(&o)) {
        if (name == "text") {
            // Null is mapped to the empty text here, as Value::text would otherwise put the word
            // "null" on the screen.
            tf->setText(value.isNull() ? "" : engine::Utf8::valid(value.text()));  // scripts come from the network
            return true;
        }
        if (name == "textColor") {
            // The text "0xFF9715" is read as hexadecimal and kept whole by the mask, while
            // "#FF9715" is no number, so integer gives 0 and the text turns black.
            tf->setTextColor(std::uint32_t(value.integer()) & 0xFFFFFF);
            return true;
        }
    }
    return false;
}

std::optional<Value> PropertyPath::getDisplay(const engine::DisplayObject& o, const std::string& name) {
    if (name == "x") return Value(o.x());
    if (name == "y") return Value(o.y());
    if (name == "scaleX") return Value(o.scaleX());
    if (name == "scaleY") return Value(o.scaleY());
    if (name == "rotation") return Value(o.rotation());
    if (name == "alpha") return Value(o.alpha());
    if (name == "visible") return Value(o.visible());
    if (name == "width") return Value(o.width());
    if (name == "height") return Value(o.height());
    if (auto* tf = dynamic_cast<const engine::TextField*>(&o)) {
        if (name == "text") return Value(tf->text());
        if (name == "textColor") return Value(double(tf->textColor()));
    }
    return std::nullopt;
}

}  // namespace game::privacy
