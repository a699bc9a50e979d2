#pragma once

#include <memory>

#include "engine/display/DisplayObject.h"

namespace game {

// The game's button look under the pointer: a yellow glow and a slight enlargement while the
// pointer is over it, gone when it leaves.
class ButtonFeedback {
public:
    static constexpr uint32_t GLOW_COLOR = 0xFFFF00;
    static constexpr double ENLARGE = 1.08;

    // Also shows the hand cursor over the button.
    static void attach(const std::shared_ptr<engine::DisplayObject>& button);
};

}  // namespace game
