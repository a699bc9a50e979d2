// glintora: the game in a window, or headless on a simulated clock driven by an input script.
#include <CLI/CLI.hpp>
#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ext/SimulatedExtensions.h"
#include "engine/host/GameContext.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/LogFile.h"
#include "engine/host/SdlHost.h"
#include "engine/host/SettingLimits.h"
#include "engine/host/Settings.h"
#include "engine/host/TraceFile.h"
#include "engine/services/DesktopFolders.h"
#include "engine/services/ProgramFiles.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/app/GameEntry.h"

namespace fs = std::filesystem;

// LeakSanitizer's switch, present only in sanitizer builds.
extern "C" [[gnu::weak]] void __lsan_disable();

// Allocations that the display and font libraries keep until the process ends (window runs).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

constexpr int kStartError = 1;  // the game could not start (no display, no data folder), or its log or trace was lost
constexpr int kUsageError = 2;  // bad options or settings

// A problem with the command line or the settings, told before anything runs.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    bool headless = false;
    std::string script;
    long long frames = -1;
    std::string shotDir = ".";
    std::string dataDir;
    std::string config;
    std::vector<std::string> sets;
    std::string log;
    std::string trace;
    std::string size;
    bool renderAll = false;
    bool checkRedraw = false;
    bool realTime = false;
};

void describe(CLI::App& app, Options& o) {
    app.add_flag("--headless", o.headless, "No window: simulated clock, no audio device");
    app.add_option("--script", o.script, "Input script (headless only)");
    app.add_option("--frames", o.frames, "Stop after N ticks")->check(CLI::NonNegativeNumber);
    app.add_option("--shot-dir", o.shotDir, "Where `shot` writes its PNG files");
    app.add_option("--data-dir", o.dataDir,
                   "Root of all this run's folders (default: the XDG data folder, pictures and prints in the "
                   "user's Pictures and Documents folders)");
    app.add_option("--config", o.config, "Settings JSON merged over assets/settings.json");
    app.add_option("--set", o.sets, "KEY=VALUE: one setting by its dotted path (repeatable)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--log", o.log, "Every debug-log line, verbatim");
    app.add_option("--trace", o.trace, "JSON lines of observable events");
    app.add_option("--size", o.size, "WxH: window or simulated screen size in pixels");
    app.add_flag("--render-all", o.renderAll, "Headless: render every tick as the window does and trace each frame's cost");
    app.add_flag("--real-time", o.realTime, "Headless: keep to the frame rate in wall time, as the window does");
    app.add_flag("--check-redraw", o.checkRedraw,
                 "Compare every frame, which redraws only what changed, with a whole redraw and log the differences (slow)");
}

// With --data-dir every folder is under it; without, the desktop's conventions place them.
fs::path dataRoot(const Options& o) { return o.dataDir.empty() ? engine::DesktopFolders::dataRoot() : fs::path(o.dataDir); }

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::smatch m;
    static const std::regex form("([1-9][0-9]{0,4})x([1-9][0-9]{0,4})");
    if (!std::regex_match(text, m, form)) throw UsageError("--size needs WxH in pixels, got '" + text + "'");
    return std::pair{std::stoi(m[1]), std::stoi(m[2])};
}

engine::Settings loadSettings(const Options& o) {
    try {
        auto settings = engine::Settings::fromFile(engine::ProgramFiles::assets() / "settings.json");
        engine::limitShippedSettings(settings);
        if (!o.config.empty()) settings.mergeFile(o.config);
        for (const std::string& assignment : o.sets) settings.assign(assignment);
        if (auto size = parseSize(o.size)) settings.set("device.screen", {size->first, size->second});
        return settings;
    } catch (const engine::Settings::Error& e) {
        throw UsageError(e.what());
    }
}

// The device profile for the services: optional settings left at null are left out, and a
// headless run without a seed gets a fixed one, so that its runs repeat exactly.
nlohmann::json deviceProfile(const engine::Settings& settings, bool headless) {
    nlohmann::json device = nlohmann::json::object();
    for (auto& [key, value] : settings.at("device").items())
        if (!value.is_null()) device[key] = value;
    if (headless && !device.contains("randomSeed")) device["randomSeed"] = 1;
    return device;
}

engine::Services::Options serviceOptions(const Options& o, const engine::Settings& settings) {
    fs::path dataDir = dataRoot(o);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) throw std::runtime_error("cannot create the data folder " + dataDir.string() + ": " + ec.message());
    engine::Services::Options s;
    s.dataDir = dataDir;
    s.soundsDir = engine::ProgramFiles::assets() / "sounds";
    if (o.dataDir.empty()) s.placedFolders = engine::DesktopFolders::placed();
    s.device = deviceProfile(settings, o.headless);
    s.audio = !o.headless;
    s.http.connectTimeoutMs = settings.get<long>("http.connectTimeoutMs");
    s.http.timeoutMs = settings.get<long>("http.timeoutMs");
    s.http.maxBodyBytes = settings.get<size_t>("http.maxBodyBytes");
    return s;
}

void startGame(engine::Host& host, engine::Services& services, const engine::Settings& settings) {
    try {
        host.showRootScene(game::createRootScene({host, host.runtime(), services, settings}));
    } catch (const std::exception& e) {
        engine::Log::write(std::string("Uncaught error in the game's start: ") + e.what());
    }
}

// The services come after the host, so that their start is traced, and go after it, so that
// the game's objects never outlive them.
bool startServices(std::optional<engine::Services>& services, const Options& o, const engine::Settings& settings) {
    try {
        services.emplace(serviceOptions(o, settings));
        engine::Folders& folders = services->folders();
        engine::Log::write("[Host] files from " + engine::ProgramFiles::assets().string() + "; data in " +
                           folders.root().string() + ", pictures in " + folders.path(engine::Folder::Pictures).string() +
                           ", prints in " + folders.path(engine::Folder::Prints).string());
        return true;
    } catch (const std::exception& e) {
        std::cerr << "glintora: " << e.what() << "\n";
        return false;
    }
}

engine::Script headlessScript(const Options& o) {
    // With no script the run lasts --frames ticks (none without it).
    if (o.script.empty()) return engine::Script::parse(o.frames > 0 ? "wait " + std::to_string(o.frames) : "");
    try {
        return engine::Script::fromFile(o.script);
    } catch (const std::runtime_error& e) {
        throw UsageError(e.what());
    }
}

// The simulated screen in device pixels (the window's first size), the stage's size when unset.
std::pair<int, int> screenSize(const engine::Settings& settings) {
    const nlohmann::json& screen = settings.at("device.screen");
    if (screen.size() == 2 && screen[0].is_number() && screen[1].is_number())
        return {std::clamp(screen[0].get<double>(), 1.0, 16384.0), std::clamp(screen[1].get<double>(), 1.0, 16384.0)};
    return {engine::Stage::kDefaultWidth, engine::Stage::kDefaultHeight};
}

int runHeadless(const Options& o, const engine::Settings& settings) {
    engine::Script script = headlessScript(o);
    std::optional<engine::Services> services;
    game::GameContext game;  // goes after the host's root scene and before the services
    auto [width, height] = screenSize(settings);
    engine::HeadlessHost host({.frameRate = settings.get<double>("frameRate"), .shotDir = o.shotDir, .maxFrames = o.frames,
                               .renderAll = o.renderAll, .renderWidth = width, .renderHeight = height,
                               .realTime = o.realTime});
    host.screenPainter().setChecking(o.checkRedraw);
    engine::Log::write("[Host] headless run at " + settings.at("frameRate").dump() + " frames a second");
    if (!startServices(services, o, settings)) return kStartError;
    host.attach(*services);
    engine::provideSimulatedExtensions(services->extensions(), services->device().profile(), host, &services->storage());
    startGame(host, *services, settings);
    auto result = host.run(script);
    if (result.exitCode != 0) std::cerr << "glintora: script " << result.message << "\n";
    return result.exitCode;
}

// Where the window's place is kept between runs, in the application folder.
constexpr const char* kWindowFile = "window.json";

// --size chooses the window's size; without it the window opens where it was last time.
engine::SdlHost::Options windowOptions(const Options& o, const engine::Settings& settings) {
    engine::SdlHost::Options window{.frameRate = settings.get<double>("frameRate"), .maxFrames = o.frames};
    if (auto size = parseSize(o.size)) {
        window.width = size->first;
        window.height = size->second;
    } else if (auto kept = engine::Folders({dataRoot(o)}).read(engine::Folder::App, kWindowFile)) {
        window.remembered = engine::WindowPlacement::parse(*kept);
    }
#ifdef GLINTORA_APP_ID
    window.appId = GLINTORA_APP_ID;
#endif
    return window;
}

int runWindow(const Options& o, const engine::Settings& settings) {
    // The display, input-method and font libraries keep allocations past exit that a sanitizer
    // build would report as leaks; the headless runs keep the leak check for the game's own code.
    if (__lsan_disable) __lsan_disable();
    engine::Log::addSink([](std::string_view line) { std::cerr << line << '\n'; });
    std::optional<engine::Services> services;
    std::optional<game::GameContext> game(std::in_place);  // after the host's root scene, before the services
    std::unique_ptr<engine::SdlHost> host;
    try {
        host = std::make_unique<engine::SdlHost>(windowOptions(o, settings));
    } catch (const std::runtime_error& e) {
        std::cerr << "glintora: " << e.what() << ". Use --headless to run without a window.\n";
        return kStartError;
    }
    host->screenPainter().setChecking(o.checkRedraw);
    if (!startServices(services, o, settings)) return kStartError;
    host->attach(*services);
    services->links().setDesktop(engine::LinkOpener::openWithSdl);
    engine::provideSimulatedExtensions(services->extensions(), services->device().profile(), *host,
                                       &services->storage());
    startGame(*host, *services, settings);
    host->run();
    services->folders().write(engine::Folder::App, kWindowFile, host->placement().json());
    host.reset();
    game.reset();
    services.reset();
    SDL_Quit();  // after the window and the audio device are closed
    return 0;
}

int run(const Options& o) {
    if (!o.script.empty() && !o.headless) throw UsageError("--script needs --headless");
    engine::Settings settings = loadSettings(o);
    std::unique_ptr<engine::LogFile> log;
    std::unique_ptr<engine::TraceFile> trace;
    try {
        if (!o.log.empty()) log = std::make_unique<engine::LogFile>(o.log);
        if (!o.trace.empty()) trace = std::make_unique<engine::TraceFile>(o.trace);
    } catch (const std::runtime_error& e) {
        throw UsageError(e.what());
    }
    int code = o.headless ? runHeadless(o, settings) : runWindow(o, settings);
    // A run whose record was lost (a full disk) did not succeed, whatever the game did.
    bool lost = false;
    if (log && !log->error().empty()) {
        std::cerr << "glintora: cannot write the log file " << o.log << ": " << log->error() << "\n";
        lost = true;
    }
    if (trace && !trace->error().empty()) {
        std::cerr << "glintora: cannot write the trace file " << o.trace << ": " << trace->error() << "\n";
        lost = true;
    }
    return code == 0 && lost ? kStartError : code;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Each thread that allocates (the drawing bands, the art worker, the network) would otherwise
    // get a heap of its own, each keeping what was freed in it: two heaps keep the game about
    // 10 MB smaller at no cost to its frames.
    mallopt(M_ARENA_MAX, 2);
#endif
    CLI::App app("Glintora: the hand-care and nail-salon game", "glintora");
    Options options;
    describe(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : kUsageError;
    }
    try {
        return run(options);
    } catch (const UsageError& e) {
        std::cerr << "glintora: " << e.what() << "\n";
        return kUsageError;
    }
}
