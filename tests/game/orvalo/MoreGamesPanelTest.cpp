#include "PromoFixture.h"

#include "engine/display/Bitmap.h"
#include "engine/display/TextField.h"
#include "engine/util/Trace.h"
#include "game/orvalo/MoreGamesAppView.h"

using game::orvalo::OrValo;
using nlohmann::json;

namespace {

// The panel as the game shows it, on a 1280 x 768 stage (the 1280 x 960 design squeezed to 0.8).
class MoreGamesPanel : public PromoFixture {
protected:
    void SetUp() override {
        library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
        engine::Trace::setSink([this](const json& line) {
            if (line["kind"] == "link") links.push_back(line["url"]);
        });
    }
    void TearDown() override { engine::Trace::setSink(nullptr); }

    void open(const json& list) {
        answer("getAuth/index", auth(list));
        startRun();
        startClient(allowed());
        settle();
        advance(2500);  // the icons
        OrValo::DISPACHER.addEventListener(OrValo::MOREAPPS_CLICKED, [this](engine::Event& e) { events.push_back(e.type()); });
        OrValo::DISPACHER.addEventListener(OrValo::MOREAPPS_DISMISSED, [this](engine::Event& e) { events.push_back(e.type()); });
        OrValo::showMoreGamesApp(*root);
        host.step();
    }
    game::orvalo::MoreGamesAppView& view() { return *OrValo::moreGames()->view(); }
    // The stage point of a row's middle, for the row at `place` from the top of the panel.
    static std::pair<double, double> row(int place) { return {500, (116 + 128 * place + 64) * 0.8}; }

    std::vector<std::string> links;
    std::vector<std::string> events;
};

TEST_F(MoreGamesPanel, ShowsEachGameWithItsIconTitleAndBadge) {
    json list = gamesList(3);
    list["games"][1]["featured"] = 1;
    list["games"][2]["title"] = "<b>Bold</b> & co";
    open(list);
    ASSERT_NE(OrValo::moreGames()->view(), nullptr);
    EXPECT_TRUE(OrValo::moreGames()->isOpen());
    for (int i = 0; i < 3; ++i) {
        auto rowClip = view().rowOf(i);
        ASSERT_TRUE(rowClip) << i;
        EXPECT_TRUE(rowClip->visible());
        EXPECT_EQ(rowClip->getChild<engine::DisplayObject>("featured")->visible(), i == 1);
        auto icon = rowClip->getChild<engine::Container>("ico")->getChild<engine::Bitmap>("icon");
        ASSERT_TRUE(icon) << i;
        EXPECT_FALSE(rowClip->getChild<engine::DisplayObject>("loadingCircle")->visible());
    }
    EXPECT_EQ(view().rowOf(2)->getChild<engine::TextField>("txtTitle")->text(), "<b>Bold</b> & co");
    EXPECT_FALSE(view().rowOf(3));
    EXPECT_FALSE(view().skin()->getChild<engine::DisplayObject>("btnUp")->visible());
    EXPECT_FALSE(view().skin()->getChild<engine::DisplayObject>("btnDown")->visible());
}

TEST_F(MoreGamesPanel, ATappedRowReportsItsGameOpensItsStoreAndStaysOpen) {
    open(gamesList(30));
    auto [x, y] = row(1);
    host.tap(x, y);
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"moreAppsClicked"}));
    EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=game2"}));
    ASSERT_EQ(sent("sendData/moreappsClick").size(), 1u);
    EXPECT_NE(sent("sendData/moreappsClick")[0].find("&id_campaign=10&game_id=2&"), std::string::npos);
    EXPECT_TRUE(OrValo::moreGames()->isOpen());
}

TEST_F(MoreGamesPanel, ADragScrollsAndIsNotAChoice) {
    open(gamesList(30));
    auto [x, y] = row(4);
    host.down(x, y);
    host.step();
    for (int i = 1; i <= 10; ++i) {
        host.move(x, y - 30 * i);
        host.step();
    }
    host.up(x, y - 300);
    host.step(30);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(links.empty());
    EXPECT_LT(view().scroll().offset(), 384);
    EXPECT_TRUE(view().skin()->getChild<engine::DisplayObject>("btnUp")->visible());
}

TEST_F(MoreGamesPanel, TheCloseButtonClosesIt) {
    open(gamesList(5));
    host.tap(1205, 63 * 0.8);
    EXPECT_FALSE(OrValo::moreGames()->isOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"moreAppsDismissed"}));
}

TEST_F(MoreGamesPanel, TheDownArrowScrollsWhileHeld) {
    open(gamesList(30));
    host.down(1148 + 60, (820 + 60) * 0.8);
    host.step(20);
    host.up(1148 + 60, (820 + 60) * 0.8);
    host.step();
    EXPECT_LT(view().scroll().offset(), 0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
