#pragma once

#include "engine/events/Event.h"

namespace engine {

class DisplayObject;

// Pointer (mouse or touch) notifications. Positions are in stage units and in the current
// target's own coordinates.
class PointerEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* CLICK = "click";

    PointerEvent(std::string type, double stageX, double stageY, DisplayObject* related = nullptr)
        : Event(std::move(type), true, false), stageX(stageX), stageY(stageY), relatedObject(related) {}

    double stageX;
    double stageY;
    // For over and out: the object the pointer came from or goes to.
    DisplayObject* relatedObject;
    // The position in the current target's coordinates.
    double localX() const;
    double localY() const;
};

}  // namespace engine
