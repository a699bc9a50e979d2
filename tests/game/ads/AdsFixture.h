/*
 * Builds the advert manager over simulated services and records what it does. A test calls
 * start(), which installs the platform, the log and trace sinks and the simulated network in turn,
 * runs the beforeManager hook, then constructs the manager and listens to it. Stepping the host
 * moves the simulated network on, and the results pile up in events, logs and adTrace. A test that
 * calls start() again has to call TearDown() in between, and to clear those three itself if it
 * counts them.
 */
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/ext/SimulatedAdvertising.h"
#include "engine/ext/SimulatedDeviceCapabilities.h"
#include "TestHost.h"
#include "engine/library/Library.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"
#include "game/app/AdMobAsV3.h"
#include "game/app/BootUp.h"
#include "game/app/GameContext.h"
#include "game/app/Loading.h"
#include "game/app/Platform.h"
#include "engine/library/ClassRegistry.h"

// The ad manager over the simulated AdMob on a 30 fps test clock, in a fresh game context (so a
// fresh interstitial count), with its events, "[AdMob] " log lines and `ad` trace recorded.
class AdsFixture : public ::testing::Test {
protected:
    static constexpr const char* EVENTS[] = {
        game::AdMobAsV3::DESTROY_BANNER,    game::AdMobAsV3::FAILED_LOAD,      game::AdMobAsV3::SCREEN_DISMISSED,
        game::AdMobAsV3::LEAVE_APPLICATION, game::AdMobAsV3::TIMER_ENDED,      game::AdMobAsV3::SCREEN_PRESENTED,
        game::AdMobAsV3::REWARDED_OPENED,   game::AdMobAsV3::REWARDED_STARTED, game::AdMobAsV3::REWARDED_REWARDED,
        game::AdMobAsV3::REWARDED_CLOSED};

    // The manager goes first, while the stage, services and runtime it works with are still there.
    // The sinks and the clock capture this fixture, so they must not outlast it.
    void TearDown() override {
        ads.reset();
        host.stage().removeChildren();
        engine::Log::removeSink(logSink_);
        engine::Trace::setSink(nullptr);
        engine::Trace::setClock(nullptr);
        game::Platform::install(nullptr);
        game::Platform::installRuntime(nullptr);
    }

    // The device profile (its `ads` entry drives the simulated network) and the manager's units.
    void start(nlohmann::json device = nlohmann::json::object(), game::AdMobAsV3::Units units = defaultUnits()) {
        // An argument written as {} arrives as a null JSON value, on which value() below would
        // throw, so it becomes an empty object first.
        if (!device.is_object()) device = nlohmann::json::object();
        engine::Services::Options o;
        o.dataDir = data_.path();
        o.device = device;
        services_ = std::make_unique<engine::Services>(o);
        game::Platform::install(services_.get());
        game::Platform::installRuntime(&host.runtime());
        // The sinks are in place before the manager is made, since its set-up may log and load at
        // once. Matching lines lose their 8-character prefix: "[AdMob] Init AdMob..." is kept as
        // "Init AdMob...".
        logSink_ = engine::Log::addSink([this](std::string_view line) {
            if (line.starts_with("[AdMob] ")) logs.emplace_back(line.substr(8));
        });
        engine::Trace::setClock([this] { return std::pair<long long, double>{host.runtime().frame(), host.now()}; });
        engine::Trace::setSink([this](const nlohmann::json& l) {
            if (l["kind"] == "ad") adTrace.push_back(l);
        });
        auto screen = device.value("screen", nlohmann::json::array({1280, 768}));
        sim = engine::SimulatedAdvertising::create(device.value("ads", nlohmann::json::object()), host.runtime(),
                                                   screen[0].get<int>(), screen[1].get<int>());
        services_->extensions().provide<engine::Advertising>(sim);
        services_->extensions().provide<engine::DeviceCapabilities>(
            std::make_shared<engine::SimulatedDeviceCapabilities>(device));
        if (units.makeLoading == nullptr) units.makeLoading = [this] { return loadingCover(); };
        if (beforeManager) beforeManager();
        ads = std::make_unique<game::AdMobAsV3>(host.stage(), units);
        // Listeners come after construction, so an event sent by the constructor is not recorded.
        for (const char* type : EVENTS)
            ads->addEventListener(type, [this](engine::Event& e) { events.push_back(e.type()); });
    }

    // Names an Android interstitial but no banner or rewarded unit; tests of those add an id of
    // their own.
    static game::AdMobAsV3::Units defaultUnits() {
        game::AdMobAsV3::Units u;
        u.androidInterstitial = "ca-app-pub-0000000000000001/0000000001";
        u.testDevices = {"6F319BAC218AB650F5B8AC9D0FE56577", "0AABAD0EA6FE83A1A5827EDAC7E109E5"};
        return u;
    }

    // The game's own loading cover, made from its symbols.
    std::shared_ptr<engine::Clip> loadingCover() {
        // Made on first use and kept for later covers; the class is registered before the library
        // creates from it.
        if (!library_) {
            engine::ClassRegistry::add("Loading", [] { return std::make_shared<game::Loading>(); });
            library_ = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
        }
        return library_->create<engine::Clip>("Loading");
    }

    // Steps until the clock reaches `ms`.
    void stepTo(double ms) {
        while (host.now() < ms - 1e-6) host.step();
    }
    // Looks at direct children only and gives the first of that name, or null. The cast is there
    // because the host is const in this method; nothing is changed through it.
    std::shared_ptr<engine::DisplayObject> onStage(const std::string& name) const {
        auto& stage = const_cast<engine::TestHost&>(host).stage();
        for (int i = 0; i < stage.numChildren(); ++i)
            if (stage.getChildAt(i)->name() == name) return stage.getChildAt(i);
        return nullptr;
    }
    bool logged(const std::string& line) const { return std::find(logs.begin(), logs.end(), line) != logs.end(); }
    int count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }
    // The `ad` trace lines of one event.
    std::vector<nlohmann::json> adEvents(const std::string& event) const {
        std::vector<nlohmann::json> found;
        for (auto& l : adTrace)
            if (l["event"] == event) found.push_back(l);
        return found;
    }

    // Runs with the platform in place, just before the manager is made.
    std::function<void()> beforeManager;

    // Declared before the host and the manager, so it is built first and destroyed after them.
    game::GameContext context;
    engine::TestHost host;
    std::shared_ptr<engine::SimulatedAdvertising> sim;
    std::unique_ptr<game::AdMobAsV3> ads;
    std::vector<std::string> events;
    std::vector<std::string> logs;
    std::vector<nlohmann::json> adTrace;

private:
    // Declared before services_, so the folder is destroyed after the services that use it.
    TempFolder data_;
    std::unique_ptr<engine::Services> services_;
    std::unique_ptr<engine::Library> library_;
    // Holds the sink id of the latest start() alone; TearDown() needs it to remove that sink.
    int logSink_ = 0;
};
