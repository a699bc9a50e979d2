#pragma once

#include "game/TestPlatform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "TestHost.h"
#include "TraceCapture.h"
#include "engine/display/Clip.h"
#include "engine/display/TopmostByPath.h"
#include "engine/library/Library.h"
#include "engine/util/Trace.h"
#include "game/app/GameEntry.h"
#include "game/app/Platform.h"
#include "game/app/RootScene.h"

// The real game on a simulated 30 fps clock: services on a fresh data folder, the game's symbols
// and classes, the runtime installed for the game, and a record of every trace line with the tick
// it came on. startGame() takes the game's root scene through the preloader to the start screen;
// startRoot() only puts a root scene on the stage.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerClasses();
        adjustClasses();
        library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
        host.runtime().setLibrary(library.get());
        game::Platform::installRuntime(&host.runtime());
        engine::Trace::setClock([this] { return std::pair<long long, double>{host.runtime().frame(), host.now()}; });
        engine::Trace::setSink([this](const nlohmann::json& line) { lines.push_back(line); });
    }
    void TearDown() override {
        host.stage().removeChildren();
        engine::Trace::setSink(nullptr);
        engine::Trace::setClock(nullptr);
    }
    // Runs after the game's classes are registered and before anything is made from them.
    virtual void adjustClasses() {}

    // The game's root scene, made from the real symbols and put on the stage.
    template <class Root>
    std::shared_ptr<Root> startRoot() {
        auto made = library->create<Root>("RootScene");
        host.stage().addChild(made);
        return made;
    }
    // The game's root scene on the stage, taken through the preloader to the start screen.
    void startGame() {
        root = startRoot<game::RootScene>();
        ASSERT_NE(root, nullptr);
        for (int i = 0; i < 400 && root->currentLabel() != "start"; ++i) host.step();
        ASSERT_EQ(root->currentLabel(), "start");
    }
    // Shows a labelled screen and lets it set itself up.
    void showScreen(const std::string& label) {
        root->showScreen(label);
        host.step();
    }

    // Steps until the root scene shows `label`; the tick it came on, or -1 after `maxTicks`.
    long long stepUntilLabel(const std::string& label, int maxTicks = 3000) {
        for (int i = 0; i < maxTicks; ++i) {
            if (rootLabel() == label) return host.runtime().frame();
            host.step();
        }
        return rootLabel() == label ? host.runtime().frame() : -1;
    }
    std::string rootLabel() {
        for (auto& k : host.stage().children())
            if (k->name() == "root")
                if (auto* clip = dynamic_cast<engine::Clip*>(k.get())) return clip->currentLabel();
        return "";
    }
    // The topmost visible object whose instance-name path ends with `path`.
    std::shared_ptr<engine::DisplayObject> find(const std::string& path) {
        return engine::topmostByPath(host.stage(), path);
    }
    // Down and up on the centre of the object's bounds, a tick each.
    void tap(const std::string& path) {
        auto o = find(path);
        ASSERT_NE(o, nullptr) << "no visible " << path;
        auto c = o->getBounds(&host.stage()).center();
        host.tap(c.x, c.y);
    }

    // Trace lines of one kind (with their "frame").
    std::vector<nlohmann::json> traced(const std::string& kind) const { return traceLinesOf(lines, kind); }
    // "play BGM on bg" style lines of the sound trace.
    std::vector<std::string> soundLog() const {
        std::vector<std::string> log;
        for (auto& l : traced("sound")) {
            std::string action = l["action"];
            std::string id = l["id"];
            log.push_back(action + " " + (id.empty() ? "-" : id) + " on " + std::string(l["channel"]));
        }
        return log;
    }

    engine::TestHost host;
    TestPlatform platform;
    std::unique_ptr<engine::Library> library;
    std::shared_ptr<game::RootScene> root;
    std::vector<nlohmann::json> lines;
};
