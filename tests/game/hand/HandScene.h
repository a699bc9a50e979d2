#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "TestHost.h"
#include "engine/library/Library.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/data/Hand.h"

// The fixture hand of tests/data/hand on the stage at (100, 100), and a fresh shared Hand.
// Slot clips: bracelets 1..4, rings 1..6, nail lengths 1..6 each with paint frames 1..8 on t.t1.
class HandScene : public ::testing::Test {
protected:
    static std::string handData() { return std::string(GLINTORA_TEST_DATA) + "/hand"; }

    void SetUp() override {
        host.runtime().setLibrary(&library);
        game::Platform::installRuntime(&host.runtime());
        handMc = library.create<engine::Clip>(handSymbol());
        ASSERT_NE(handMc, nullptr);
        handMc->setPosition(100, 100);
        host.stage().addChild(handMc);
    }
    virtual std::string handSymbol() const { return "TestHand"; }

    game::Hand& hand() { return game::Hand::getInstance(); }
    nlohmann::json& record() { return hand().handObj; }
    std::shared_ptr<engine::Clip> clip(const std::string& path) const {
        return std::dynamic_pointer_cast<engine::Clip>(handMc->getChildByPath(path));
    }
    std::shared_ptr<engine::Clip> nail(int i) const { return clip("zjMc.z" + std::to_string(i)); }
    std::shared_ptr<engine::Clip> paint(int i) const { return clip("zjMc.z" + std::to_string(i) + ".t.t1"); }
    engine::Container& icons() const { return *handMc->getChild<engine::Container>("iconContainer"); }

    // Every nail on `length` with its paint from the record.
    void expectNailsDrawn(int length) {
        for (int i = 1; i <= 10; ++i) {
            SCOPED_TRACE("nail z" + std::to_string(i));
            ASSERT_NE(nail(i), nullptr);
            EXPECT_EQ(nail(i)->currentFrame(), length);
            ASSERT_NE(paint(i), nullptr);
            EXPECT_EQ(paint(i)->currentFrame(), record()["zj" + std::to_string(i)][0].get<int>());
        }
    }

    engine::Library library{handData() + "/symbols", handData()};
    game::GameContext context;  // a fresh shared Hand
    engine::TestHost host;
    std::shared_ptr<engine::Clip> handMc;
};
