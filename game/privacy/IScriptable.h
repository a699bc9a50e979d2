#pragma once

#include <optional>
#include <string>

#include "game/privacy/Value.h"

namespace engine {
class DisplayObject;
}

namespace game::privacy {

// What a popup script can reach of an object beyond its display properties: its own named
// properties and its inner parts. Nothing else of the program is reachable by a property path.
class IScriptable {
public:
    virtual ~IScriptable() = default;
    // Sets one of the object's own properties, converting the value to the property's type;
    // false when the object has no property of that name.
    virtual bool setProperty(const std::string& /*name*/, const Value& /*value*/) { return false; }
    // One of the object's own properties; none when it has no property of that name.
    virtual std::optional<Value> property(const std::string& /*name*/) const { return std::nullopt; }
    // An inner part by name (a button's `txt`, a keypad's `mc`); null when there is none.
    virtual engine::DisplayObject* part(const std::string& /*name*/) const { return nullptr; }
};

}  // namespace game::privacy
