#pragma once

#include <optional>
#include <string_view>

#include "game/privacy/Value.h"

namespace engine {
class DisplayObject;
}

namespace game::privacy {

// Dotted property paths from a script target: every segment but the last names an inner part or
// a named child, the last a property. "frameS" and "frameP" as the last segment send the clip
// reached to a frame. Every object offers x, y, scaleX, scaleY, rotation, alpha, visible, width
// and height; text fields also text and textColor; scriptable objects their own properties first.
class PropertyPath {
public:
    // False when a segment or the property is missing (nothing is changed then).
    static bool set(engine::DisplayObject& target, std::string_view path, const Value& value);
    // None when a segment or the property is missing.
    static std::optional<Value> get(engine::DisplayObject& target, std::string_view path);

private:
    static engine::DisplayObject* walk(engine::DisplayObject& target, std::string_view path, std::string& last);
    static engine::DisplayObject* step(engine::DisplayObject& o, const std::string& segment);
    static bool setDisplay(engine::DisplayObject& o, const std::string& name, const Value& value);
    static std::optional<Value> getDisplay(const engine::DisplayObject& o, const std::string& name);
};

}  // namespace game::privacy
