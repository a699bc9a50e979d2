#pragma once

namespace engine {
class Library;
class Motion;
class Runtime;
class Services;
}

namespace game {

// The platform services of this run (stores, folders, HTTP, sound, device facts, save, print)
// and the runtime the game runs on, installed in the game context by the executable (or a test)
// before the game starts, for the game's single-instance services and for code with no stage at
// hand (timers, tweens, the symbol library) to reach.
class Platform {
public:
    static engine::Services& services();
    static bool installed();
    static void install(engine::Services* services);

    // Throw std::logic_error when no runtime is installed.
    static engine::Runtime& runtime();
    static engine::Motion& motion();
    static bool hasRuntime();
    static void installRuntime(engine::Runtime* runtime);
    // The runtime's symbol library, or null (no runtime, or none attached to it).
    static engine::Library* library();
};

}  // namespace game
