#pragma once

#include "engine/display/Clip.h"

namespace game {

// A decoration over or behind controls: neither it nor its children take the pointer.
class 元件354_244 : public engine::Clip {
public:
    void initialize() override;
};

}  // namespace game
