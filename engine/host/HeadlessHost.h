#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"
#include "engine/host/Host.h"
#include "engine/host/Script.h"

namespace engine {

// The host without a window: a simulated clock that moves exactly 1000 / frameRate ms per tick,
// input from a script, stage-size PNG shots. A run ends when the script ends, at the frame
// limit, or when the application exits; a failing `until`, a bad line or a bad @path fails it.
class HeadlessHost : public Host {
public:
    static constexpr int kScriptFailed = 3;

    struct Options {
        double frameRate = 30;
        std::filesystem::path shotDir = ".";
        long long maxFrames = -1;  // no limit when negative
        // Render every tick as the window does, at this size in device pixels, and trace each
        // frame's cost (`frame` {tick, render} in ms of wall time).
        bool renderAll = false;
        int renderWidth = 1280;
        int renderHeight = 768;
        // Keep to the frame rate in wall time, as a window does: work done off the frame (art
        // made ahead, requests) gets the time it would get while a player plays.
        bool realTime = false;
    };

    struct Result {
        int exitCode = 0;
        std::string message;  // why the script failed
    };

    explicit HeadlessHost(Options options);
    HeadlessHost() : HeadlessHost(Options{}) {}

    // Runs the script's commands in order; traces `end` {reason} last.
    Result run(const Script& script);
    // One tick; false once the run is over (frame limit reached or the application exited).
    bool step();

    // Writes NAME.png of the whole stage at stage size into the shot folder; the path written,
    // or nothing (logged) when it could not be written.
    std::optional<std::filesystem::path> shot(const std::string& name);
    // The stage bounds of the topmost (last drawn) visible object whose path of instance names
    // ends with `path` ("a.b.c"); unnamed objects are not part of the path.
    std::optional<Rectangle> boundsOf(std::string_view path);
    // Point `index` (0 to count - 1) of the points a scrub of `count` ticks presses at: rows
    // across the bounds, each row the other way along from the one above, evenly spaced.
    static Point scrubPoint(const Rectangle& bounds, int count, int index);

private:
    bool over() const;
    bool execute(const ScriptCommand& command);
    bool pointer(HostInput::Kind kind, Point p);
    bool drag(Point from, Point to, int moves);
    bool sweep(const Rectangle& bounds, int count);
    bool untilLabel(const ScriptCommand& command);
    Point resolve(const ScriptCommand::Position& position);

    void renderFrame(double tickMs);

    Options options_;
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> frame_{nullptr, cairo_surface_destroy};
    std::optional<std::chrono::steady_clock::time_point> firstTick_;  // in wall time, with realTime
};

}  // namespace engine
