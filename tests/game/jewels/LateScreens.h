#pragma once

#include "game/TestPlatform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/host/TestHost.h"
#include "engine/library/Library.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"
#include "game/app/GameEntry.h"
#include "game/app/RootScene.h"
#include "game/ui/Hand.h"
#include "game/utils/Cursor.h"

// The real game on a simulated 30 fps clock, taken through the preloader to the start screen, for
// the screens of the finished hand ("game4" and "show"): the game's symbols and classes, a fresh
// design record, and every log and trace line.
class LateScreens : public ::testing::Test {
protected:
    void SetUp() override {
        game::registerClasses();
        game::Hand::discardInstance();
        library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
        engine::Trace::setClock([this] { return std::pair<long long, double>{host.runtime().frame(), host.now()}; });
        engine::Trace::setSink([this](const nlohmann::json& line) { traceLines.push_back(line); });
        root = library->create<game::RootScene>("RootScene");
        ASSERT_NE(root, nullptr);
        host.stage().addChild(root);
        for (int i = 0; i < 400 && root->currentLabel() != "start"; ++i) host.step();
        ASSERT_EQ(root->currentLabel(), "start");
    }
    void TearDown() override {
        game::Cursor::getInstance().setCursor(nullptr);
        host.stage().removeChildren();
        engine::Trace::setSink(nullptr);
        engine::Trace::setClock(nullptr);
        game::Hand::discardInstance();
    }

    // Shows a labelled screen and lets it set itself up.
    void showScreen(const std::string& label) {
        root->showScreen(label);
        host.step();
    }
    bool stepUntilLabel(const std::string& label, int maxTicks) {
        for (int i = 0; i < maxTicks && root->currentLabel() != label; ++i) host.step();
        return root->currentLabel() == label;
    }

    std::shared_ptr<engine::DisplayObject> at(const std::string& path) const { return root->getChildByPath(path); }
    std::shared_ptr<engine::Clip> clipAt(const std::string& path) const {
        return std::dynamic_pointer_cast<engine::Clip>(at(path));
    }
    engine::Rectangle stageBounds(const std::string& path) const {
        auto o = at(path);
        EXPECT_NE(o, nullptr) << "no " << path;
        return o ? o->getBounds(&const_cast<engine::TestHost&>(host).stage()) : engine::Rectangle{};
    }
    engine::Point centre(const std::string& path) const { return stageBounds(path).center(); }

    void tap(const std::string& path) {
        auto c = centre(path);
        host.tap(c.x, c.y);
    }
    // Presses `from`, moves over a few ticks and releases at `to`.
    void drag(const std::string& from, engine::Point to) {
        auto c = centre(from);
        host.down(c.x, c.y);
        host.step();
        for (int i = 1; i <= 3; ++i) {
            host.move(c.x + (to.x - c.x) * i / 3, c.y + (to.y - c.y) * i / 3);
            host.step();
        }
        host.up(to.x, to.y);
        host.step();
    }

    nlohmann::json& record() { return game::Hand::getInstance().handObj; }
    int logged(const std::string& line) const {
        return int(std::count(log.lines().begin(), log.lines().end(), line));
    }
    int clicks() const {
        return int(std::count_if(traceLines.begin(), traceLines.end(), [](const nlohmann::json& l) {
            return l["kind"] == "sound" && l["action"] == "play" && l["id"] == "ClickSound";
        }));
    }
    std::vector<nlohmann::json> traced(const std::string& kind) const {
        std::vector<nlohmann::json> found;
        std::copy_if(traceLines.begin(), traceLines.end(), std::back_inserter(found),
                     [&](const nlohmann::json& l) { return l["kind"] == kind; });
        return found;
    }

    engine::TestHost host;
    TestPlatform platform;
    engine::LogCapture log;
    std::unique_ptr<engine::Library> library;
    std::shared_ptr<game::RootScene> root;
    std::vector<nlohmann::json> traceLines;
};
