#pragma once

#include "engine/display/Clip.h"

namespace game {

// A decoration that reads as part of a button: the hand cursor shows over it.
class 元件334_15 : public engine::Clip {
public:
    void initialize() override;
};

}  // namespace game
