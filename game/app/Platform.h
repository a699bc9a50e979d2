#pragma once

namespace engine {
class Services;
}

namespace game {

// The platform services of this run (stores, folders, HTTP, sound, device facts, save, print),
// installed in the game context by the executable (or a test) before the game starts, for the
// game's single-instance services to reach.
class Platform {
public:
    static engine::Services& services();
    static bool installed();
    static void install(engine::Services* services);
};

}  // namespace game
