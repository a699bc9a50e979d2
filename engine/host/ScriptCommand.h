#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/events/KeyEvent.h"

namespace engine {

// One line of an input script, as parsed. Positions are stage points or @paths, resolved when
// the command runs (the object may appear only later).
struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Tap, Drag, Scrub, Key, Deactivate, Activate, Network, Shot, UntilLabel, Quit, Extension, Invalid };

    // `X Y`, or `@a.b.c` for the centre of the topmost visible object with that name path.
    struct Position {
        double x = 0;
        double y = 0;
        std::string path;  // without the "@"; empty for a point
        bool isPath() const { return !path.empty(); }
    };

    Kind kind = Kind::Invalid;
    int line = 0;
    std::vector<Position> positions;
    int count = 0;  // ticks of wait, drag, scrub and until
    engine::Key key = engine::Key::Other;
    std::string name;   // shot file name, until label, extension verb
    std::vector<std::string> args;  // the words after an extension verb
    std::string error;  // why an Invalid line is invalid
};

}  // namespace engine
