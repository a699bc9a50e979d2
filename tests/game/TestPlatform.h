#pragma once

#include <filesystem>

#include "engine/services/Services.h"
#include "TempFolder.h"
#include "game/app/BootUp.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"

// The game's platform services for one test: a fresh data folder, the real sounds, a fixed random
// seed, installed in a fresh game context for as long as it lives, so every process-wide object of
// the game starts fresh. The consent gate is not in the context yet and is dropped by hand.
class TestPlatform {
public:
    TestPlatform() : services_(options(data_.path())) {
        game::Platform::install(&services_);
        game::BootUp::instance.reset();
    }
    ~TestPlatform() { game::BootUp::instance.reset(); }
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    engine::Services& services() { return services_; }

private:
    static engine::Services::Options options(const std::filesystem::path& dataDir) {
        engine::Services::Options o;
        o.dataDir = dataDir;
        o.soundsDir = std::filesystem::path(GLINTORA_ASSETS_DIR) / "sounds";
        o.device = {{"randomSeed", 1}};
        return o;
    }

    TempFolder data_;
    engine::Services services_;
    game::GameContext context_;  // goes before the services its objects use
};
