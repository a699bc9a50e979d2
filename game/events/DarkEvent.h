#pragma once

#include "engine/events/Event.h"

namespace game {

// Sent by the fade: the stage is fully black, or the black has gone.
class DarkEvent : public engine::Event {
public:
    static constexpr const char* DARK_OVER = "dark over";
    static constexpr const char* LIGHT_OVER = "light over";
    explicit DarkEvent(const char* type) : Event(type) {}
};

}  // namespace game
