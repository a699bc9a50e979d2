#pragma once

#include "game/TestPlatform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestHost.h"
#include "engine/library/Library.h"
#include "engine/util/Trace.h"

// The real game on a simulated 30 fps clock: services on a fresh data folder, the game's
// symbols and classes, and a record of every trace line with the tick it came on.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game's root scene, made from the real symbols and put on the stage.
    template <class Root>
    std::shared_ptr<Root> startRoot() {
        auto root = library->create<Root>("RootScene");
        host.stage().addChild(root);
        return root;
    }

    // Steps until the root scene shows `label`; the tick it came on, or -1 after `maxTicks`.
    long long stepUntilLabel(const std::string& label, int maxTicks = 3000);
    std::string rootLabel() const;
    // The topmost visible object whose instance-name path ends with `path`.
    std::shared_ptr<engine::DisplayObject> find(const std::string& path) const;
    // Down and up on the centre of the object's bounds, a tick each.
    void tap(const std::string& path);

    // Trace lines of one kind (with their "frame").
    std::vector<nlohmann::json> traced(const std::string& kind) const;
    // "play BGM on bg" style lines of the sound trace.
    std::vector<std::string> soundLog() const;

    engine::TestHost host;
    TestPlatform platform;
    std::unique_ptr<engine::Library> library;
    std::vector<nlohmann::json> lines;
};
