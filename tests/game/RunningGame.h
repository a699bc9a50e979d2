#pragma once

#include "game/TestPlatform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TraceCapture.h"
#include "TestHost.h"
#include "engine/library/Library.h"
#include "engine/util/Trace.h"
#include "game/app/GameEntry.h"
#include "game/app/RootScene.h"
#include "game/data/Hand.h"
#include "game/utils/Cursor.h"

// The real game on a simulated 30 fps clock, taken through the preloader to the start screen: the
// game's symbols and classes, a fresh design record, and every trace line with its tick.
class RunningGame : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerClasses();
        adjustClasses();
        library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
        host.runtime().setLibrary(library.get());
        game::Platform::installRuntime(&host.runtime());
        engine::Trace::setClock([this] { return std::pair<long long, double>{host.runtime().frame(), host.now()}; });
        engine::Trace::setSink([this](const nlohmann::json& line) { traceLines.push_back(line); });
        root = library->create<game::RootScene>("RootScene");
        ASSERT_NE(root, nullptr);
        host.stage().addChild(root);
        for (int i = 0; i < 400 && root->currentLabel() != "start"; ++i) host.step();
        ASSERT_EQ(root->currentLabel(), "start");
    }
    void TearDown() override {
        host.stage().removeChildren();
        engine::Trace::setSink(nullptr);
        engine::Trace::setClock(nullptr);
    }
    // Runs after the game's classes are registered and before anything is made from them.
    virtual void adjustClasses() {}

    // Shows a labelled screen and lets it set itself up.
    void showScreen(const std::string& label) {
        root->showScreen(label);
        host.step();
    }
    // Trace lines of one kind.
    std::vector<nlohmann::json> traced(const std::string& kind) const { return traceLinesOf(traceLines, kind); }

    engine::TestHost host;
    TestPlatform platform;
    std::unique_ptr<engine::Library> library;
    std::shared_ptr<game::RootScene> root;
    std::vector<nlohmann::json> traceLines;
};
