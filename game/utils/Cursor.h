#pragma once

#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace game {

// The tool in hand: one clip at a time follows the pointer; the one it replaces is parked far off
// the stage.
class Cursor {
public:
    static constexpr double PARKED_X = -111111111;

    static Cursor& getInstance();

    // Releases the current tool, then lets `clip` (if any) follow the pointer. With isClick false
    // the tool and its children let presses through to what lies under them.
    void setCursor(std::shared_ptr<engine::DisplayObject> clip, bool isClick = false);
    // The clip that follows the pointer now, or null.
    std::shared_ptr<engine::DisplayObject> cursor() const { return cursor_.lock(); }

private:
    friend class GameContext;  // makes the one instance
    Cursor() = default;
    void release();

    // Its parent owns it: a tool whose screen has gone is not kept alive.
    std::weak_ptr<engine::DisplayObject> cursor_;
    engine::ListenerId follow_ = 0;
};

}  // namespace game
