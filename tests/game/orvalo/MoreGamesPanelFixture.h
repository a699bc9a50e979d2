#pragma once

#include "PromoFixture.h"

#include "engine/display/Stage.h"
#include "engine/util/Trace.h"
#include "game/orvalo/MoreGamesAppView.h"

// The more-games panel as the game shows it, on a 1280 x 768 stage (the 1280 x 960 design
// squeezed to 0.8), with the store links opened and the panel's events kept.
class MoreGamesPanel : public PromoFixture {
protected:
    void SetUp() override {
        library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
        engine::Trace::setSink([this](const nlohmann::json& line) {
            if (line["kind"] == "link") links.push_back(line["url"]);
        });
    }
    void TearDown() override { engine::Trace::setSink(nullptr); }

    // Starts the client with `list` in the authentication answer, loads the icons and opens the panel.
    void open(const nlohmann::json& list) {
        answer("getAuth/index", auth(list));
        startRun();
        startClient(allowed());
        settle();
        advance(2500);  // the icons
        using game::orvalo::OrValo;
        OrValo::DISPACHER.addEventListener(OrValo::MOREAPPS_CLICKED, [this](engine::Event& e) { events.push_back(e.type()); });
        OrValo::DISPACHER.addEventListener(OrValo::MOREAPPS_DISMISSED, [this](engine::Event& e) { events.push_back(e.type()); });
        OrValo::showMoreGamesApp(*root);
        host.step();
    }
    game::orvalo::MoreGamesAppView& view() { return *game::orvalo::OrValo::moreGames()->view(); }
    // The stage point of a row's middle, for the row at `place` from the top of the panel.
    static std::pair<double, double> row(int place) { return {500, (116 + 128 * place + 64) * 0.8}; }
    // Taps the middle of an object as it is on the stage.
    void tapOn(const engine::DisplayObject& object) {
        auto box = object.getBounds(&host.stage());
        host.tap(box.x + box.width / 2, box.y + box.height / 2);
    }
    // The panel's close button.
    void tapClose() { host.tap(1205, 63 * 0.8); }
    size_t logged(const std::string& part) const {
        size_t n = 0;
        for (const auto& line : log.lines()) n += line.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> links;
    std::vector<std::string> events;
};
