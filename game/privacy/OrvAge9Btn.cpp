#include "game/privacy/OrvAge9Btn.h"

namespace game::privacy {

void OrvAge9Btn::setUpKeys() {
    for (int k = 9; k >= 0; --k) {
        auto key = mc->getChildByName("b" + std::to_string(k));
        if (!key) return;  // a keypad without all its keys stops here, "bb" included
        if (auto l = label(*key)) l->setText(std::to_string(k));
        onKey(*key, [this, k] { digit(k); });
    }
    // A keypad without all its keys stopped above; one may still lack the backspace key.
    if (auto bb = mc->getChildByName("bb")) {
        if (auto l = label(*bb)) l->setText("←");
        onKey(*bb, [this] { backspace(); });
    }
}

void OrvAge9Btn::digit(int d) {
    if (entry_.size() >= 2) return;
    entry_ += char('0' + d);
    refresh();
}

void OrvAge9Btn::backspace() {
    if (entry_.empty()) return;
    entry_.pop_back();
    refresh();
}

}  // namespace game::privacy
