#pragma once

#include "engine/events/Event.h"

namespace game {

// Sent by the transition curtain: it has covered the screen, or left and hidden itself.
class TranstionEvent : public engine::Event {
public:
    static constexpr const char* FULL_IN = "full in";
    static constexpr const char* FULL_OUT = "full out";
    explicit TranstionEvent(const char* type) : Event(type) {}
};

}  // namespace game
