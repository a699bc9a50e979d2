#pragma once

#include "engine/events/Event.h"

namespace engine {

// Sent by a Timer: "timer" each time it fires, "timerComplete" after the last of its repeats.
class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string type) : Event(std::move(type)) {}
};

}  // namespace engine
