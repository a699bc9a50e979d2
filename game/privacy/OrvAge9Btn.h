#pragma once

#include "game/privacy/OrvAgeKeypad.h"

namespace game::privacy {

// The digit keypad for an age ("agebtns9_"): keys "b0" to "b9" enter a digit (two at most), "bb"
// takes the last one back.
class OrvAge9Btn : public OrvAgeKeypad {
public:
    explicit OrvAge9Btn(CtrlEU& ctrl) : OrvAgeKeypad(ctrl, "McAge9") {}

    void digit(int d);
    void backspace();

protected:
    void setUpKeys() override;
};

}  // namespace game::privacy
