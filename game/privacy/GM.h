#pragma once

#include <string>

namespace engine {
class DisplayObject;
}

namespace game::privacy {

// Small helpers of the popup elements.
class GM {
public:
    // Tints an object by a colour text ("#FF9715", "0xFF9715" or decimal): each channel's
    // multiplier becomes channel / 255 to two decimals, offsets stay. White changes nothing.
    static void setColorHex(engine::DisplayObject& target, const std::string& color);
};

}  // namespace game::privacy
