#pragma once

#include "engine/events/KeyEvent.h"

namespace engine {

// One piece of platform input as a host hands it to the runtime: a pointer event in stage units,
// a device key, an application notice, or a window change.
struct HostInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, Activate, Deactivate, Exit, Resize };

    Kind kind = Kind::PointerMove;
    double x = 0;  // stage units, for pointer input
    double y = 0;
    engine::Key key = engine::Key::Other;
    int keyCode = 0;  // the platform's own code
    int width = 0;    // window pixels, for Resize
    int height = 0;

    bool operator==(const HostInput&) const = default;
};

}  // namespace engine
