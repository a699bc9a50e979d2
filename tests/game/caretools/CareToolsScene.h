#pragma once

#include "game/TestPlatform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "TestHost.h"
#include "engine/library/Library.h"
#include "game/ui/widgets/ProgressBar.h"

// A stand-in hand-care screen around the tool steps made from the game's own symbols: the screen
// at the stage's origin holds `handMc` at (640, 400) with its inner `handMc`, `cagan1` and the
// activity clip under test; the tools `tool4` ... `tool7` (each with a round `hitMc` of radius 32,
// the clipper with an eight-frame `t`); and the progress bar `tsMc` with a 100-frame `pBar`.
// Every sound the steps play is traced.
class CareToolsScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The activity clip made from its symbol, placed on the hand as `name`.
    template <class T>
    std::shared_ptr<T> place(const std::string& symbol, const std::string& name) {
        auto clip = library->create<T>(symbol);
        clip->setName(name);
        hand->addChild(clip);
        return clip;
    }

    // Puts the pointer at a stage point; the move arrives with the next tick.
    void pointAt(engine::Point p);
    // Rubs side to side `a` units about a stage point: `moves` pointer moves, one a tick.
    void rubAt(engine::Point p, int moves, double a = 4);
    // The centre of an object's bounds on the stage.
    engine::Point centreOf(const engine::DisplayObject& o);

    std::vector<std::string> soundLog() const;
    std::vector<nlohmann::json> sounds() const;
    // The labels of "stepComplete" that reached the screen.
    std::vector<std::string> reported;

    engine::TestHost host;
    TestPlatform platform;
    std::unique_ptr<engine::Library> library;
    std::shared_ptr<engine::Container> screen;
    std::shared_ptr<engine::Container> hand;
    std::shared_ptr<engine::Container> body;
    std::shared_ptr<engine::Container> cagan1;
    std::shared_ptr<game::ProgressBar> bar;
    std::shared_ptr<engine::Clip> jaws;
    std::vector<nlohmann::json> lines;
};
