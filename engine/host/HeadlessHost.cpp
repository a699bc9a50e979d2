/*
 * Runs a script against the stage without a window. Commands go one by one through execute, which
 * queues input and advances the game with step; a step sets the simulated clock, runs the tick
 * and, if asked, draws the frame. A false result means that the run is over and is passed up
 * through the input helpers, so that the remaining commands are skipped. Script errors travel as
 * ScriptFailure, get their line number in execute and become the exit code in run.
 */
#include "engine/host/HeadlessHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/display/Raster.h"
#include "engine/display/TopmostByPath.h"
#include "engine/render/ArtCache.h"
#include "engine/services/PictureCodec.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

// Ends a run with the script-failure exit code.
class ScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

// The base is built first, so the frame rate is read before the options are moved; the body has to
// use options_.
HeadlessHost::HeadlessHost(Options options) : Host(options.frameRate), options_(std::move(options)) {
    if (options_.renderAll) runtime().artCache().setScreenScale(double(options_.renderWidth) / stage().stageWidth());
}

bool HeadlessHost::over() const {
    // With a limit of 0 the run is over before its first tick.
    return exited() || (options_.maxFrames >= 0 && runtime().frame() >= options_.maxFrames);
}

bool HeadlessHost::step() {
    if (over()) return false;
    // While a request or a print is on its way, let up to one tick of real time pass for it, as it
    // would on a device: a loopback server answers within a few ticks instead of never in
    // simulated time, and a page is written a few ticks after its tap.
    if (Services* s = services()) {
        // At 30 frames a second the argument is 33, the fraction being dropped.
        s->http().wait(int(1000.0 / stage().frameRate()));
        s->prints().wait(int(1000.0 / stage().frameRate()));
    }
    // Set from the tick count, not summed, so that tick n is at exactly n * 1000 / rate ms.
    runtime().clock().set(double(runtime().frame() + 1) * 1000.0 / stage().frameRate());
    // Taken after the waits, so that the traced tick time leaves them out.
    auto start = std::chrono::steady_clock::now();
    tick();
    if (options_.renderAll) renderFrame(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (options_.realTime) {
        if (!firstTick_) firstTick_ = start;
        // The deadline counts from the first tick, not the previous one, so a late tick is made up
        // by shorter sleeps and delays do not add up: at rate 30, frame 30 is due one second after
        // the first tick began.
        std::this_thread::sleep_until(*firstTick_ + std::chrono::duration<double>(double(runtime().frame()) / stage().frameRate()));
    }
    return !over();
}

void HeadlessHost::renderFrame(double tickMs) {
    int w = std::max(options_.renderWidth, 1), h = std::max(options_.renderHeight, 1);
    // Made once and kept, because drawFrame redraws only what changed and relies on the rest of
    // the last picture.
    if (!frame_) frame_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    auto start = std::chrono::steady_clock::now();
    // Read before drawing, so that the difference below leaves out rasters made during the tick.
    size_t made = runtime().artCache().rasterisations();
    double redrawn = 0;
    for (auto& box : drawFrame(frame_.get())) redrawn += double(box.width) * box.height;
    double renderMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Pixels redrawn and rasters made on the frame tell a slow frame's cause.
    Trace::emit("frame", {{"tick", tickMs}, {"render", renderMs}, {"redrawn", redrawn},
                          {"rasterised", double(runtime().artCache().rasterisations() - made)}});
}

HeadlessHost::Result HeadlessHost::run(const Script& script) {
    try {
        for (const ScriptCommand& command : script.commands())
            if (!execute(command)) {
                // The frame limit and an exit both end the run as a success with exit code 0, even
                // when commands remain.
                Trace::emit("end", {{"reason", exited() ? "exit" : "frames"}});
                return {};
            }
    } catch (const ScriptFailure& failure) {
        Trace::emit("end", {{"reason", "failed"}, {"message", failure.what()}});
        return {kScriptFailed, failure.what()};
    }
    Trace::emit("end", {{"reason", "script"}});
    return {};
}

bool HeadlessHost::execute(const ScriptCommand& c) {
    try {
        switch (c.kind) {
            case Kind::Wait:
                for (int i = 0; i < c.count; ++i)
                    if (!step()) return false;
                // A wait of 0 runs no tick, so the state of the run is asked for directly.
                return !over();
            case Kind::Down: return pointer(HostInput::Kind::PointerDown, resolve(c.positions[0]));
            case Kind::Move: return pointer(HostInput::Kind::PointerMove, resolve(c.positions[0]));
            case Kind::Up: return pointer(HostInput::Kind::PointerUp, resolve(c.positions[0]));
            case Kind::Tap: {
                // Resolved once, so press and release land on the same point even if the object
                // moves in the tick between them.
                Point p = resolve(c.positions[0]);
                return pointer(HostInput::Kind::PointerDown, p) && pointer(HostInput::Kind::PointerUp, p);
            }
            case Kind::Drag: {
                // Both ends are resolved before the press, so an object that the drag itself moves
                // does not shift the target.
                Point from = resolve(c.positions[0]);
                return drag(from, resolve(c.positions[1]), c.count);
            }
            case Kind::Scrub: {
                auto bounds = boundsOf(c.positions[0].path);
                if (!bounds) throw ScriptFailure("no visible object at @" + c.positions[0].path);
                return sweep(*bounds, c.count);
            }
            case Kind::Key: deliver({.kind = HostInput::Kind::Key, .key = c.key}); return step();
            case Kind::Deactivate: deliver({.kind = HostInput::Kind::Deactivate}); return step();
            case Kind::Activate: deliver({.kind = HostInput::Kind::Activate}); return step();
            case Kind::Network: notifyNetworkChange(); return step();
            // A shot runs no tick, and one that cannot be written does not fail the script.
            case Kind::Shot: shot(c.name); return true;
            case Kind::UntilLabel: return untilLabel(c);
            // The exit is carried out first, so run sees exited() and traces the reason as "exit",
            // not "frames".
            case Kind::Quit: exitApplication("quit"); return false;
            case Kind::Extension: {
                std::string error = runScriptCommand(c.name, c.args);
                if (!error.empty()) throw ScriptFailure(c.name + ": " + error);
                return step();
            }
            case Kind::Invalid: throw ScriptFailure(c.error);
        }
    } catch (const ScriptFailure& failure) {
        throw ScriptFailure("line " + std::to_string(c.line) + ": " + failure.what());
    }
    return true;
}

// Input is only queued by deliver, so the step is what brings it to the stage. Each pointer event
// thus gets a tick of its own.
bool HeadlessHost::pointer(HostInput::Kind kind, Point p) {
    deliver({.kind = kind, .x = p.x, .y = p.y});
    return step();
}

bool HeadlessHost::drag(Point from, Point to, int moves) {
    if (!pointer(HostInput::Kind::PointerDown, from)) return false;
    // Counts from 1, as the press already covers the start: 4 moves stop at 25, 50, 75 and 100
    // percent of the way. With 0 moves the release at the end point follows the press directly.
    for (int i = 1; i <= moves; ++i)
        if (!pointer(HostInput::Kind::PointerMove, lerp(from, to, double(i) / moves))) return false;
    return pointer(HostInput::Kind::PointerUp, to);
}

// Points are made one at a time as the ticks go: a run stopped by its frame limit makes no more.
bool HeadlessHost::sweep(const Rectangle& bounds, int count) {
    // A count of 3 presses at point 0, moves to points 1 and 2 and releases at point 2, which
    // takes 4 ticks. A count below 1 is treated as 1.
    int n = std::max(count, 1);
    if (!pointer(HostInput::Kind::PointerDown, scrubPoint(bounds, n, 0))) return false;
    for (int i = 1; i < n; ++i)
        if (!pointer(HostInput::Kind::PointerMove, scrubPoint(bounds, n, i))) return false;
    return pointer(HostInput::Kind::PointerUp, scrubPoint(bounds, n, n - 1));
}

bool HeadlessHost::untilLabel(const ScriptCommand& c) {
    if (label() == c.name) return true;
    for (int i = 0; i < c.count; ++i) {
        bool goesOn = step();
        if (label() == c.name) return goesOn;
        // A run that ends while waiting stops the script without failing it; only running out of
        // the command's own ticks is a failure.
        if (!goesOn) return false;
    }
    throw ScriptFailure("until label " + c.name + ": not shown after " + std::to_string(c.count) +
                        " ticks (the label is '" + label() + "')");
}

Point HeadlessHost::resolve(const ScriptCommand::Position& position) {
    if (!position.isPath()) return {position.x, position.y};
    auto bounds = boundsOf(position.path);
    if (!bounds) throw ScriptFailure("no visible object at @" + position.path);
    return bounds->center();
}

std::optional<Rectangle> HeadlessHost::boundsOf(std::string_view path) {
    auto found = topmostByPath(stage(), path);
    if (!found) return std::nullopt;
    // Measured in the stage's coordinates, the units that pointer input uses.
    return found->getBounds(&stage());
}

// For 8 points in a 100 by 50 box at the origin the spacing is 25, which gives 2 rows of 4 at y
// 12.5 and 37.5. Points 0 to 3 go from x 12.5 to 87.5; point 4 starts the second row at 87.5 and
// the row runs back.
Point HeadlessHost::scrubPoint(const Rectangle& b, int count, int index) {
    // 64-bit throughout: row shares of a long scrub overflow an int.
    const long long n = std::max(count, 1);
    const long long i = std::clamp<long long>(index, 0, n - 1);
    // As many rows as keep the spacing along a row about the spacing between rows.
    double area = std::max(b.width, 1.0) * std::max(b.height, 1.0);
    // Each side counts as at least 1 in the area, so the spacing is above 0 even for an empty box
    // and can be divided by.
    double spacing = std::sqrt(area / double(n));
    long long rows = std::clamp<long long>(std::llround(std::min(b.height / spacing, double(n))), 1, n);
    long long row = ((i + 1) * rows - 1) / n;  // the row whose share [n*row/rows, n*(row+1)/rows) holds i
    long long first = n * row / rows, last = n * (row + 1) / rows;
    double y = b.y + b.height * (double(row) + 0.5) / double(rows);
    // There are at most n rows, so each holds a point and the divisor is not 0. The added half
    // centres each point in its share of the row.
    double t = (double(i - first) + 0.5) / double(last - first);
    if (row % 2) t = 1 - t;
    return {b.x + b.width * t, y};
}

std::optional<std::filesystem::path> HeadlessHost::shot(const std::string& name) {
    std::filesystem::path file = options_.shotDir / (name + ".png");
    try {
        Raster picture(stage().stageWidth(), stage().stageHeight(), false, kStageColor);
        picture.draw(stage());
        std::string png = PictureCodec::encodePng(picture);
        if (png.empty()) throw std::runtime_error("the picture could not be encoded");
        std::filesystem::create_directories(options_.shotDir);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(png.data(), std::streamsize(png.size()));
        // Closed before the check, so that an error which shows only when the buffer is written
        // out is caught too.
        out.close();
        if (!out) throw std::runtime_error("the file could not be written");
    } catch (const std::exception& e) {
        Log::write("[Host] cannot write the shot " + file.string() + ": " + e.what());
        return std::nullopt;
    }
    Trace::emit("shot", {{"name", name}, {"path", file.string()}});
    return file;
}

}  // namespace engine
