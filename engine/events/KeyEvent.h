#pragma once

#include "engine/events/Event.h"

namespace engine {

enum class Key { Back, Menu, Search, Other };

// A device key. Dispatched on the stage; a listener that calls preventDefault() keeps the platform
// from doing its own thing (leaving the application on back).
class KeyEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyEvent(std::string type, Key key, int code = 0)
        : Event(std::move(type), true, true), key(key), keyCode(code) {}

    Key key;
    int keyCode;  // the platform's own code, for Key::Other
};

}  // namespace engine
