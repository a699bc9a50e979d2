#pragma once

#include <string>

#include "engine/events/Event.h"

namespace game {

// A care step is done; its label tells the hand-care stage which step comes next. Bubbles.
class StepCompleteEvent : public engine::Event {
public:
    static constexpr const char* COMPLETE = "stepComplete";

    explicit StepCompleteEvent(std::string label) : Event(COMPLETE, true), label(std::move(label)) {}

    std::string label;
};

}  // namespace game
