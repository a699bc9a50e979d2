#pragma once

#include "engine/events/Event.h"

namespace game {

// Progress of a coverage step: the measured share of the layer (it can pass 1, since the
// denominator is 90 % of the layer) and the step's number. Bubbles from the layer.
class ProcessEvent : public engine::Event {
public:
    static constexpr const char* PROCESS = "process";

    explicit ProcessEvent(double percent, int id = 1) : Event(PROCESS, true), percent(percent), id(id) {}

    double percent;
    int id;
};

}  // namespace game
