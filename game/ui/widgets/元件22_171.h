#pragma once

#include "engine/display/Clip.h"

namespace game {

// A meter of 50 frames, one per step of its reading; it rests on its first frame until moved.
class 元件22_171 : public engine::Clip {
public:
    static constexpr int FRAMES = 50;

    void initialize() override;
};

}  // namespace game
