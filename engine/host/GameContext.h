#pragma once

namespace engine {

class Host;
class Runtime;
class Services;
class Settings;

// What the game gets from the executable when it starts: the host with its runtime, the
// platform services and the run's settings. All outlive the game's root scene.
struct GameContext {
    Host& host;
    Runtime& runtime;
    Services& services;
    const Settings& settings;
};

}  // namespace engine
