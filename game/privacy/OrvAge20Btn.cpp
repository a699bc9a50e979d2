/*
 * Labels the keys of a ready-made age keypad and turns a press into a whole entry, replacing the
 * previous one. The base class then checks and shows it.
 */
#include "game/privacy/OrvAge20Btn.h"

namespace game::privacy {

void OrvAge20Btn::setUpKeys() {
    for (int k = 19; k >= 0; --k) {
        auto key = mc->getChildByName("b" + std::to_string(k));
        if (!key) continue;
        // Numbering runs backwards: "b19" enters 0, "b1" enters 18 and "b0" enters 19.
        std::string text = std::to_string(19 - k);
        if (text == "18") text = "18+";
        if (auto l = label(*key)) l->setText(text);
        onKey(*key, [this, text] { choose(text); });
    }
    // Like the number keys, the clear key may be missing from a keypad.
    if (auto bb = mc->getChildByName("bb")) {
        if (auto l = label(*bb)) l->setText("←");
        onKey(*bb, [this] { clear(); });
    }
}

void OrvAge20Btn::choose(const std::string& label) {
    // Two characters drop the plus sign, so "18+" is stored as "18".
    entry_ = label.substr(0, 2);
    refresh();
}

void OrvAge20Btn::clear() {
    if (entry_.empty()) return;
    entry_.clear();
    refresh();
}

}  // namespace game::privacy
