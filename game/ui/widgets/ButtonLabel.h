#pragma once

#include <string>

#include "engine/display/Clip.h"

namespace game {

// A button's label clip: stops on frame 1 and, in the script of frame 1, puts its string key into
// its field `txt` through the root scene's text call, fitted to `maxLine` lines in capitals.
// Linked to the clips btnBackGround_10, copiebtnBackGround22_367, ... (one key each).
class ButtonLabel : public engine::Clip {
public:
    ButtonLabel(std::string key, int maxLine) : key_(std::move(key)), maxLine_(maxLine) {}
    void initialize() override;

private:
    std::string key_;
    int maxLine_;
};

}  // namespace game
