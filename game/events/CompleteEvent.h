#pragma once

#include "engine/events/Event.h"

namespace game {

// A coverage step is done. Bubbles from the layer.
class CompleteEvent : public engine::Event {
public:
    static constexpr const char* COMPLETE = "complete";

    explicit CompleteEvent(int id = 1) : Event(COMPLETE, true), _id(id) {}

    int _id;
};

}  // namespace game
