/*
 * Builds the keypad clip, wires its keys and judges the typed age. Subclasses change the entry in
 * their key handlers and then call refresh, which derives the age, the validity flag and the
 * display from it. Scripts read the results through property.
 */
#include "game/privacy/OrvAgeKeypad.h"

#include "engine/events/PointerEvent.h"
#include "game/privacy/CtrlEU.h"

namespace game::privacy {

OrvAgeKeypad::OrvAgeKeypad(CtrlEU& ctrl, std::string symbol) : OrvEf(ctrl), symbol_(std::move(symbol)) {}

void OrvAgeKeypad::build() {
    mc = ctrl().makeSymbol(symbol_);
    mc->setName("mc");
    mc->stop();
    addChild(mc);
    // The keys are looked up inside the clip, so it must exist by now.
    setUpKeys();
    refresh();
}

std::shared_ptr<engine::TextField> OrvAgeKeypad::label(engine::DisplayObject& key) {
    auto* c = key.asContainer();
    return c ? c->getChild<engine::TextField>("txt") : nullptr;
}

void OrvAgeKeypad::onKey(engine::DisplayObject& key, std::function<void()> press) {
    // With its children out of pointer handling, a press on the label counts as a press on the
    // key.
    if (auto* c = key.asContainer()) c->setMouseChildren(false);
    key.setButtonMode(true);
    engine::ListenerId id = key.addEventListener(engine::PointerEvent::MOUSE_DOWN,
                                                 [press = std::move(press)](engine::Event&) { press(); });
    keys_.emplace_back(&key, id);
}

void OrvAgeKeypad::refresh() {
    yearUser = entry_.empty() ? 0 : Value(entry_).integer();
    auto display = mc ? mc->getChild<engine::TextField>("txt_age") : nullptr;
    if (display) {
        display->setText(shown());
        display->setTextColor(COLOR_OK);
    }
    // Validity drops to 0 first and returns to 1 only for 1 to 99. An entry of "0" turns red,
    // while an empty one stays grey but is equally not valid.
    correctValue = 0;
    if (entry_.empty()) return;
    if (yearUser < 1 || yearUser > 99) {
        if (display) display->setTextColor(COLOR_BAD);
        return;
    }
    correctValue = 1;
}

bool OrvAgeKeypad::setProperty(const std::string& name, const Value& value) {
    if (name == "ageAdult") {
        adultAge_ = value.integer();
        refresh();
        return true;
    }
    return OrvEf::setProperty(name, value);
}

std::optional<Value> OrvAgeKeypad::property(const std::string& name) const {
    if (name == "userAge" || name == "yearUser") return Value(yearUser);
    if (name == "correctValue") return Value(correctValue);
    return OrvEf::property(name);
}

engine::DisplayObject* OrvAgeKeypad::part(const std::string& name) const { return name == "mc" ? mc.get() : nullptr; }

void OrvAgeKeypad::dispose() {
    OrvEf::dispose();
    // The list holds plain pointers to keys inside the clip, so listeners go before the clip is
    // released.
    for (auto& [key, id] : keys_) key->removeEventListener(engine::PointerEvent::MOUSE_DOWN, id);
    keys_.clear();
    if (mc) removeChild(*mc);
    mc.reset();
}

}  // namespace game::privacy
