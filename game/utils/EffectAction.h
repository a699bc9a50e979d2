#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Filter.h"
#include "engine/events/PointerEvent.h"

namespace game {

// A yellow glow on clips while the pointer is over them.
class EffectAction {
public:
    static constexpr uint32_t GLOW_COLOR = 0xFFFF00;

    // Glows `clip` (with isTarget: the innermost child under the pointer) while the pointer is
    // over it. isTarget is one setting for every clip; the latest call decides it.
    static void addEventEffect(engine::DisplayObject& clip, bool isTarget = false);
    // Removes the clip's filters and stops reacting to the pointer.
    static void removeEventEffect(engine::DisplayObject& clip);

    static engine::GlowFilter glow();

private:
    friend class GameContext;  // makes the one instance
    EffectAction() = default;
    static EffectAction& instance();
    void overHd(engine::PointerEvent& e);
    void outHd(engine::PointerEvent& e);
    engine::DisplayObject* glowing(engine::PointerEvent& e) const;

    bool isTarget_ = false;
};

}  // namespace game
