/*
 * Drives a running game for tests the way a player would, by display path and by tick. A path is
 * looked up from the root on each call, turned into stage bounds, and the centre of those bounds
 * is where the pointer events go, so a tap follows an object that has moved since the last one.
 */
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/util/Log.h"
#include "game/GameFixture.h"
#include "game/data/Hand.h"
#include "game/utils/Cursor.h"

// The real game at its start screen, for the screens of the finished hand ("game4" and "show"),
// with every log line kept as well.
class LateScreens : public GameFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(startGame());
    }
    // The label is checked before each step, so a label already showing costs no tick; the final
    // comparison also catches one reached on the last step.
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
        // A wrong path records a failure but does not stop the test: the caller goes on with a
        // default rectangle.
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
        // The start point is fixed before the press, so the path stays straight even if the object
        // follows the pointer. From x 100 to 400 the moves land on 200, 300 and 400, so the
        // pointer is already at the target before the release.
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
        // A const json needs the key to exist for operator[], so the kind is tested first and the
        // other keys are read only from sound entries.
        return int(std::count_if(lines.begin(), lines.end(), [](const nlohmann::json& l) {
            return l["kind"] == "sound" && l["action"] == "play" && l["id"] == "ClickSound";
        }));
    }

    // Built with the fixture, before SetUp runs, so lines logged while the game starts count too.
    engine::LogCapture log;
};
