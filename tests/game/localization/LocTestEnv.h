#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/services/Services.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"

// The platform services of one test on a fresh data folder (deleted afterwards), with the device
// language given, in a fresh game context. Reopening keeps the folder: a later start of the game on the same device.
class LocTestEnv {
public:
    explicit LocTestEnv(const std::string& deviceLanguage = "en") {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("glintora-loc-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        reopen(deviceLanguage);
    }
    ~LocTestEnv() {
        game::Platform::install(nullptr);
        services_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    LocTestEnv(const LocTestEnv&) = delete;
    LocTestEnv& operator=(const LocTestEnv&) = delete;

    // A new run on the same data folder, the device set to `deviceLanguage`.
    void reopen(const std::string& deviceLanguage) {
        game::Platform::install(nullptr);
        services_.reset();
        services_ = std::make_unique<engine::Services>(engine::Services::Options{
            .dataDir = dir_, .soundsDir = dir_ / "sounds", .device = {{"language", deviceLanguage}}});
        game::Platform::install(services_.get());
    }

    engine::Services& services() { return *services_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Services> services_;
    game::GameContext context_;  // the test's own string tables and installed services
};
