/*
 * Turns a colour text into red, green and blue multipliers on a display object's colour transform.
 */
#include "game/privacy/GM.h"

#include <cmath>

#include "engine/display/DisplayObject.h"
#include "game/privacy/Value.h"

namespace game::privacy {

void GM::setColorHex(engine::DisplayObject& target, const std::string& color) {
    std::string text = color;
    if (!text.empty() && text[0] == '#') text = "0x" + text.substr(1);
    auto rgb = std::uint32_t(Value(text).integer());
    // The mask keeps only the lowest byte after each shift: 0xFF9715 gives 1, 0.59 and 0.08.
    auto channel = [](std::uint32_t c) { return std::round(double(c & 0xFF) * 100 / 255) / 100; };
    engine::ColorTransform t = target.colorTransform();
    t.redMultiplier = channel(rgb >> 16);
    t.greenMultiplier = channel(rgb >> 8);
    t.blueMultiplier = channel(rgb);
    target.setColorTransform(t);
}

}  // namespace game::privacy
