#pragma once

#include <filesystem>

#include "engine/services/Services.h"
#include "TempFolder.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/utils/SoundPlayControl.h"

// The game's platform services for one test: a fresh data folder, the real sounds, a fixed random
// seed, installed for as long as it lives; sound control and the consent gate start fresh.
class TestPlatform {
public:
    TestPlatform() : services_(options(data_.path())) {
        game::Platform::install(&services_);
        game::SoundPlayControl::reset();
    }
    ~TestPlatform() {
        game::Platform::install(nullptr);
    }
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
    game::GameContext context_;  // fresh process-wide objects (the consent gate...) for each test
};
