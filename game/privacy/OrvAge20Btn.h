#pragma once

#include "game/privacy/OrvAgeKeypad.h"

namespace game::privacy {

// The keypad of ready-made ages ("agebtns20_"): key "bk" enters the age 19 - k ("18+" for 18),
// "bb" clears the entry.
class OrvAge20Btn : public OrvAgeKeypad {
public:
    explicit OrvAge20Btn(CtrlEU& ctrl) : OrvAgeKeypad(ctrl, "McAge20") {}

    // Chooses the age that a key labelled so stands for.
    void choose(const std::string& label);
    void clear();

protected:
    void setUpKeys() override;
    std::string shown() const override { return entry_ == "18" ? "18+" : entry_; }
};

}  // namespace game::privacy
