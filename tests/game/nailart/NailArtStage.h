#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/geom/Point.h"
#include "game/GameFixture.h"
#include "game/data/Hand.h"
#include "game/utils/Cursor.h"
#include "game/ui/screens/UIGamePage2.h"
#include "game/ui/widgets/UIToolBar.h"

// The real game shown at "game3": the nail-art screen over the root scene's hand, with a fresh
// design record.
class NailArtStage : public GameFixture {
protected:
    // Nothing of the hand or the screen's controls lies here: the root scene's background.
    static constexpr engine::Point kOffHand{680, 300};

    void SetUp() override;

    std::shared_ptr<engine::DisplayObject> child(const std::string& path) const { return page->getChildByPath(path); }
    std::shared_ptr<engine::Clip> clip(const std::string& path) const;
    std::shared_ptr<engine::DisplayObject> handPart(const std::string& path) const { return hand->getChildByPath(path); }
    std::shared_ptr<engine::Clip> nail(int i) const;
    std::shared_ptr<engine::Clip> paint(int i) const;
    std::shared_ptr<game::UIToolBar> toolBar() const { return page->getChild<game::UIToolBar>("toolBar"); }
    engine::Container& icons() const { return *hand->getChild<engine::Container>("iconContainer"); }
    nlohmann::json& record() const;
    int paintOf(int i) const { return record()["zj" + std::to_string(i)][0].get<int>(); }

    // The centre of an object's bounds on the stage.
    engine::Point centre(const engine::DisplayObject& o) const;
    engine::Point centreOf(const std::string& pagePath) const;
    // A point of a palm: the hand's own picture, no nail or slot over it. The right palm stays on
    // the stage however the hand is zoomed and panned.
    engine::Point palm(bool right = false) const;
    engine::Point markerOnStage(const char* name) const { return handPart(name)->localToGlobal({0, 0}); }

    void tapAt(engine::Point p) { host.tap(p.x, p.y); }
    void tapChild(const std::string& pagePath) { tapAt(centreOf(pagePath)); }
    // Presses at `from`, moves to `to` in `steps` ticks, releases there.
    void drag(engine::Point from, engine::Point to, int steps = 8);
    // Moves the pointer off the hand, then onto nail i.
    void enterNail(int i);
    // Turns the panel with selectBtn until it shows `frame`.
    void showPanel(int frame);
    // Takes up design d with the pen.
    void takeDesign(int d);
    // Zooms with the knob dragged to `barX` of the zoom bar.
    void zoomTo(double barX);
    // Drags decoration n from the panel to `at`; the decoration placed there, or null.
    std::shared_ptr<engine::DisplayObject> placeDecoration(int n, engine::Point at);

    // "play ClickSound on games" style lines of the sound trace from line `from` on.
    std::vector<std::string> soundLog(size_t from = 0) const;

    std::shared_ptr<game::UIGamePage2> page;
    std::shared_ptr<engine::Clip> hand;
};
