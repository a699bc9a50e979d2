/*
 * Gives popup elements their script hooks by passing command lists to the controller. Start
 * commands run as soon as they are set, press commands wait for a pointer-down, and frame commands
 * are only stored here for the controller's pass.
 */
#include "game/privacy/OrvEf.h"

#include "engine/events/PointerEvent.h"
#include "game/privacy/CtrlEU.h"

namespace game::privacy {

OrvEf::OrvEf(CtrlEU& ctrl) : ctrl_(ctrl) {
    addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &OrvEf::onDown);
}

OrvEf::~OrvEf() = default;

void OrvEf::onStart(const std::string& commands) { run(commands); }

void OrvEf::run(std::string commands) const { ctrl_.parseCmdList(commands); }

void OrvEf::onDown(engine::Event&) {
    // Set before the commands run, so they already see the element as clicked.
    clicked = true;
    if (!onPress_.empty()) run(onPress_);
}

void OrvEf::dispose() { removeEventListener(engine::PointerEvent::MOUSE_DOWN, this, &OrvEf::onDown); }

bool OrvEf::setProperty(const std::string& name, const Value& value) {
    std::string text = value.isNull() ? "" : value.text();
    if (name == "onStart") {
        onStart(text);
    } else if (name == "onPress") {
        onPress_ = text;
    } else if (name == "onEf") {
        onEf_ = text;
    } else if (name == "clicked") {
        clicked = value.truth();
    } else {
        // False tells a caller that no class up to this base knows the name.
        return false;
    }
    return true;
}

std::optional<Value> OrvEf::property(const std::string& name) const {
    if (name == "clicked") return Value(clicked);
    if (name == "onEf") return Value(onEf_);
    return std::nullopt;
}

}  // namespace game::privacy
