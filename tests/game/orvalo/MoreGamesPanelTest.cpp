/*
 * These tests work the more-games panel as a player would, with taps, drags and held arrows on the
 * stage, and check the rows, icons, links, events, reports and log lines that follow. Most start
 * with open(), which puts a list into the authentication answer, starts the client, waits for the
 * icons and shows the panel. Touch points are stage pixels, so design heights are multiplied by
 * 0.8. The later tests start a second run on the same device with a service that cannot be
 * reached, so that list and icons have to come from the caches.
 */
#include "MoreGamesPanelFixture.h"

#include "engine/display/Bitmap.h"
#include "engine/display/TextField.h"

#include <filesystem>

using game::orvalo::OrValo;
using nlohmann::json;

namespace {

TEST_F(MoreGamesPanel, ShowsEachGameWithItsIconTitleAndBadge) {
    json list = gamesList(3);
    // Only the second game is featured, so the badge has to be visible at index 1 and hidden on
    // its neighbours.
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
    // Kept at the rows' icon size, so that scrolling draws it unscaled; the cache keeps the original.
    const auto& icon = *OrValo::moreGames()->getGameInfo(0)->icon_bmp;
    EXPECT_EQ(std::pair(icon.width(), icon.height()), view().iconSize());
    auto stored = services->folders().read(engine::Folder::Documents, "orvalomoreApps/10/1/ico.ibm");
    ASSERT_TRUE(stored);
    // The stored picture is still 8 wide, so the scaling to iconSize() happened after it was saved
    // and a later run can scale from the original again.
    EXPECT_EQ(engine::PictureCodec::decode(*stored)->width(), 8);
    // Index 3 is one past the last game and has no row. Three rows fit the panel, so neither arrow
    // is shown.
    EXPECT_FALSE(view().rowOf(3));
    EXPECT_FALSE(view().skin()->getChild<engine::DisplayObject>("btnUp")->visible());
    EXPECT_FALSE(view().skin()->getChild<engine::DisplayObject>("btnDown")->visible());
}

TEST_F(MoreGamesPanel, ATappedRowReportsItsGameOpensItsStoreAndStaysOpen) {
    open(gamesList(30));
    // Place 1 is the second row: (116 + 128 + 64) * 0.8 puts the tap at a height of 246.4. The
    // list has not been scrolled, so this is game 2.
    auto [x, y] = row(1);
    host.tap(x, y);
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"moreAppsClicked"}));
    EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=game2"}));
    ASSERT_EQ(sent("sendData/moreappsClick").size(), 1u);
    EXPECT_NE(sent("sendData/moreappsClick")[0].find("&id_campaign=10&game_id=2&"), std::string::npos);
    EXPECT_TRUE(OrValo::moreGames()->isOpen());
}

// The first tap proves that the point does choose a game. The second release lands on the same
// point but was pressed on the head, so the row pressed earlier must not be remembered as a
// choice.
TEST_F(MoreGamesPanel, AReleaseOnARowPressedElsewhereIsNoChoice) {
    open(gamesList(30));
    auto [x, y] = row(1);
    host.tap(x, y);  // a choice: the row took the press
    settle();
    ASSERT_EQ(links.size(), 1u);
    host.down(640, 40);  // the panel's head
    host.step();
    host.up(x, y);
    host.step();
    EXPECT_EQ(links.size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"moreAppsClicked"}));
}

TEST_F(MoreGamesPanel, ADragScrollsAndIsNotAChoice) {
    open(gamesList(30));
    auto [x, y] = row(4);
    host.down(x, y);
    host.step();
    // Ten steps of 30 pixels move the finger from 553.6 up to 253.6, far more in each frame than
    // the few pixels that count as a tap.
    for (int i = 1; i <= 10; ++i) {
        host.move(x, y - 30 * i);
        host.step();
    }
    host.up(x, y - 300);
    // Time for the fling after the release, which must not turn into a choice either.
    host.step(30);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(links.empty());
    // 384 is the offset of a list at its top and it falls as later games come up. Having left the
    // top, the list shows its up arrow.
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
    // A held arrow moves the list by about 32 pixels a tick, so the 384 it starts with are used up
    // after some 12 ticks and 20 are enough to pass zero.
    host.step(20);
    host.up(1148 + 60, (820 + 60) * 0.8);
    host.step();
    EXPECT_LT(view().scroll().offset(), 0);
    EXPECT_TRUE(events.empty());
}

}  // namespace

namespace {

// Lists of every length the service may send: the panel opens (or, empty, stays closed), reaches
// both ends with its arrows, shows consecutive games and always closes. One log line per list.
class PanelWithGames : public MoreGamesPanel, public ::testing::WithParamInterface<int> {
protected:
    // Takes the height in design units and the time in ticks. The arrows share one x, so the
    // height alone tells them apart: 240 is up and 880 is down.
    void holdArrow(double designY, int ticks) {
        host.down(1208, designY * 0.8);
        host.step(ticks);
        host.up(1208, designY * 0.8);
        host.step(60);  // the list comes to rest
    }
    // Goes through the games by index, not through the clips. The first visible row sets the
    // start, and each later one must be at start plus the number seen so far: with 2, 3 and 5
    // visible, index 5 fails because 2 + 2 is 4.
    void expectConsecutiveRows(int count) {
        int shown = 0, first = -1;
        for (int i = 0; i < count; ++i)
            if (auto r = view().rowOf(i); r && r->visible()) {
                if (first < 0) first = i;
                EXPECT_EQ(i, first + shown) << "rows are not consecutive at " << i;
                EXPECT_EQ(r->getChild<engine::TextField>("txtTitle")->text(), "Game " + std::to_string(i + 1));
                ++shown;
            }
        // Rows are recycled two at a time: at the end of a long list the last clip is past it.
        EXPECT_GE(shown, std::min(count, 10));
    }
    // The game's row is on the stage: its middle below the panel's head, its bottom on the stage.
    void expectOnScreen(int index) {
        auto r = view().rowOf(index);
        ASSERT_TRUE(r) << index;
        auto box = r->getBounds(&host.stage());
        EXPECT_GE(box.y + box.height / 2, 124 * 0.8) << index;
        EXPECT_LE(box.y + box.height, host.stage().stageHeight()) << index;
    }
};

// An empty list is a case of its own: it is logged as received, but the panel stays closed and the
// log says why, so nothing after that can be checked.
TEST_P(PanelWithGames, OpensScrollsToBothEndsAndCloses) {
    const int count = GetParam();
    open(gamesList(count));
    EXPECT_EQ(logged("[OrValo] more-games list from the service: " + std::to_string(count) + " games"), 1u);
    if (count == 0) {
        EXPECT_FALSE(OrValo::moreGames()->isOpen());
        EXPECT_EQ(logged("[OrValo] more-games panel not opened, there is no list of games yet"), 1u);
        return;
    }
    ASSERT_TRUE(OrValo::moreGames()->isOpen());
    EXPECT_FALSE(view().rowOf(count));
    expectConsecutiveRows(count);

    // A row is 128 pixels and an arrow moves about 32 a tick, so four ticks pass a row. Five a row
    // plus 60 leave room to spare: 300 games get 1560 ticks. A slower arrow would need a longer
    // hold here.
    holdArrow(880, count * 5 + 60);  // the down arrow, long enough for the whole list
    expectConsecutiveRows(count);
    expectOnScreen(count - 1);
    EXPECT_FALSE(view().skin()->getChild<engine::DisplayObject>("btnDown")->visible());
    // The up arrow tells whether the list could move at all: the lists of 1 and 5 games fit and
    // never leave the top, those of 10 and more do.
    EXPECT_EQ(view().skin()->getChild<engine::DisplayObject>("btnUp")->visible(), count > 8);

    holdArrow(240, count * 5 + 60);  // the up arrow
    // Exactly the starting offset, so a long way down and back leaves no drift.
    EXPECT_EQ(view().scroll().offset(), 384);
    expectOnScreen(0);
    EXPECT_FALSE(view().skin()->getChild<engine::DisplayObject>("btnUp")->visible());

    tapClose();
    EXPECT_FALSE(OrValo::moreGames()->isOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"moreAppsDismissed"}));
}

// The lengths cover an empty list, lists that fit, one of 10 that scrolls with a clip for every
// game, and two that are longer than the 11 clips and have to recycle them.
INSTANTIATE_TEST_SUITE_P(Lengths, PanelWithGames, ::testing::Values(0, 1, 5, 10, 30, 300));

// A bad record among good ones: its row still shows, the panel still closes, and the trouble is
// logged once however often the icon is tried again.
TEST_F(MoreGamesPanel, ABadGameShowsItsRowLogsOnceAndThePanelStillCloses) {
    // The reply has status 200 and a picture's content type, so the download succeeds and only the
    // decoding fails.
    server.route("/promo/images/uploads/broken.png", [](const LoopbackServer::Request&) {
        return LoopbackServer::Reply{200, "<html>not a picture</html>", "image/png"};
    });
    const std::string longTitle = std::string(196, 'W') + " end";
    struct Case {
        const char* what;
        std::function<void(json& game)> spoil;
        const char* logLine;
        bool icon;
    };
    // Each case spoils one record and names the log line expected for it. The last field tells
    // whether the icon still loads, since a bad title must not cost the row its picture.
    const std::vector<Case> cases{
        {"no icon", [](json& g) { g["icon_url"] = ""; }, "[OrValo] more-games game 10_2: it has no icon, its row keeps the placeholder", false},
        {"broken icon", [this](json& g) { g["icon_url"] = server.url("/promo/images/uploads/broken.png"); },
         "[OrValo] more-games game 10_2: its icon is not a picture it can show, tried again later", false},
        {"title of 200 characters", [&](json& g) { g["title"] = longTitle; }, "[OrValo] more-games title cut to fit its row: WWW", true},
        {"markup in the title", [](json& g) { g["title"] = "<font size='90'>Big</font> <a href='event:x'>go</a>"; },
         "[OrValo] more-games game 10_2: its title holds markup, shown as plain text", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The run is stopped before its data folder is emptied. Without the emptying, a list or
        // icon cached by one case could hide the trouble of the next, and an old log would upset
        // the count of lines.
        stopRun();
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
        log.clear();
        events.clear();
        json list = gamesList(3);
        // The middle game is spoiled, with a good one on either side; its campaign 10 and game 2
        // make the 10_2 in the log lines.
        c.spoil(list["games"][1]);
        open(list);
        advance(10000);  // several tries of a failing icon
        ASSERT_TRUE(OrValo::moreGames()->isOpen());
        auto bad = view().rowOf(1);
        ASSERT_TRUE(bad);
        EXPECT_TRUE(bad->visible());
        auto ico = bad->getChild<engine::Container>("ico");
        EXPECT_EQ(bool(ico->getChild<engine::Bitmap>("icon")), c.icon);
        // The placeholder and the icon exclude each other: exactly one of them is seen in the row.
        EXPECT_EQ(ico->getChild<engine::DisplayObject>("skeleton")->visible(), !c.icon);
        auto title = bad->getChild<engine::TextField>("txtTitle");
        // Whatever the title holds, the text as laid out has to stay inside its field in both
        // directions.
        EXPECT_LE(title->textHeight(), title->height());
        EXPECT_LE(title->textWidth(), title->width());
        EXPECT_EQ(logged(c.logLine), 1u);
        tapClose();
        EXPECT_FALSE(OrValo::moreGames()->isOpen());
    }
}

TEST_F(MoreGamesPanel, ATitleTooLongForItsRowIsCutWithAnEllipsisAndMarkupStaysText) {
    json list = gamesList(2);
    list["games"][0]["title"] = std::string(200, 'a');
    list["games"][1]["title"] = "<b>Bold</b>";
    open(list);
    auto cut = view().rowOf(0)->getChild<engine::TextField>("txtTitle");
    EXPECT_LT(cut->length(), 200);
    EXPECT_GT(cut->length(), 10);
    EXPECT_EQ(cut->text().substr(0, 10), "aaaaaaaaaa");
    // The ellipsis is one character but three bytes in UTF-8, so the last three bytes of the text
    // are compared.
    EXPECT_EQ(cut->text().substr(cut->text().size() - 3), "\u2026");
    auto plain = view().rowOf(1)->getChild<engine::TextField>("txtTitle");
    EXPECT_EQ(plain->text(), "<b>Bold</b>");
}

// The new list differs from the old only in the featured flag of its first game. That is enough to
// count as a change: the badge shows at once, while the icon is dropped and the loading circle
// turns until it has come again.
TEST_F(MoreGamesPanel, AFeaturedChangeShowsTheBadgeAndLoadsTheRowsIconAgain) {
    open(gamesList(3));
    auto first = view().rowOf(0);
    ASSERT_TRUE(first->getChild<engine::Container>("ico")->getChild<engine::Bitmap>("icon"));
    json list = gamesList(3);
    list["games"][0]["featured"] = 1;
    OrValo::moreGames()->newGamesListFromServer(list);
    host.step();
    first = view().rowOf(0);
    EXPECT_TRUE(first->getChild<engine::DisplayObject>("featured")->visible());
    EXPECT_FALSE(first->getChild<engine::Container>("ico")->getChild<engine::Bitmap>("icon"));
    EXPECT_TRUE(first->getChild<engine::DisplayObject>("loadingCircle")->visible());
    advance(2500);
    EXPECT_TRUE(first->getChild<engine::Container>("ico")->getChild<engine::Bitmap>("icon"));
    EXPECT_FALSE(first->getChild<engine::DisplayObject>("loadingCircle")->visible());
    EXPECT_EQ(logged("[OrValo] more-games game 10_1 changed, its icon is loaded again"), 1u);
}

// The panel is made a piece a tick after the client starts, off the busy start frame; by then
// it shows what an opened panel shows.
TEST_F(MoreGamesPanel, TheViewIsMadeInPiecesAfterTheStartAndShowsTheSameRows) {
    open(gamesList(3));
    // Used for both ways the panel comes to be, opened by a call or made while closed, so the two
    // are held to the same rows, titles and icon size.
    auto expectRows = [this](const char* when) {
        for (int i = 0; i < 3; ++i) {
            auto rowClip = view().rowOf(i);
            ASSERT_TRUE(rowClip) << when << " " << i;
            EXPECT_TRUE(rowClip->visible()) << when << " " << i;
            EXPECT_EQ(rowClip->getChild<engine::TextField>("txtTitle")->text(), "Game " + std::to_string(i + 1)) << when;
            auto icon = rowClip->getChild<engine::Container>("ico")->getChild<engine::Bitmap>("icon");
            ASSERT_TRUE(icon) << when << " " << i;
            EXPECT_EQ(std::pair(icon->raster()->width(), icon->raster()->height()), view().iconSize()) << when;
        }
        EXPECT_FALSE(view().rowOf(3)) << when;
    };
    expectRows("opened after the icons came");

    startRun();  // the same device, the service down: everything from the caches
    // Set before the client starts, so that its very first request already goes to an address
    // where nothing answers.
    OrValo::configure("http://127.0.0.1:1/promo/", library.get());
    startClient(allowed());
    ASSERT_TRUE(OrValo::moreGames()->view());
    // The view object is there from the start, but it has no skin and is not ready, as no tick has
    // passed yet.
    EXPECT_FALSE(view().ready());
    EXPECT_FALSE(view().skin());
    // The wait before the work begins, then a tick for each row clip and three more for the other
    // pieces. A panel made in more steps would need more ticks here.
    host.step(game::orvalo::MoreGamesApp::PREPARE_AFTER_TICKS + game::orvalo::MoreGamesScroll::ROWS + 3);
    ASSERT_TRUE(view().ready());
    EXPECT_FALSE(OrValo::moreGames()->isOpen());
    expectRows("made while closed");
}

// Opened on the very tick the client started: the rest of the panel and every cached icon are
// made at once.
TEST_F(MoreGamesPanel, OpenedRightAfterTheStartItShowsEveryCachedGame) {
    open(gamesList(3));
    startRun();
    OrValo::configure("http://127.0.0.1:1/promo/", library.get());
    startClient(allowed());
    // No tick lies between the start and this call, so nothing has been made in advance. Showing
    // the panel has to finish the work itself, which is why ready() is checked before the next
    // step.
    OrValo::showMoreGamesApp(*root);
    ASSERT_TRUE(OrValo::moreGames()->isOpen());
    ASSERT_TRUE(view().ready());
    host.step();
    for (int i = 0; i < 3; ++i) {
        auto rowClip = view().rowOf(i);
        ASSERT_TRUE(rowClip) << i;
        EXPECT_EQ(rowClip->getChild<engine::TextField>("txtTitle")->text(), "Game " + std::to_string(i + 1));
        EXPECT_TRUE(rowClip->getChild<engine::Container>("ico")->getChild<engine::Bitmap>("icon")) << i;
        EXPECT_FALSE(rowClip->getChild<engine::DisplayObject>("loadingCircle")->visible()) << i;
    }
    const auto& icon = *OrValo::moreGames()->getGameInfo(0)->icon_bmp;
    EXPECT_EQ(std::pair(icon.width(), icon.height()), view().iconSize());
    EXPECT_EQ(OrValo::moreGames()->queued(), 0u);  // nothing downloaded again
    // The panel also has to take touches at once: the second row opens the store of game 2
    // although the service cannot be reached.
    auto [x, y] = row(1);
    host.tap(x, y);
    EXPECT_EQ(links, (std::vector<std::string>{"market://details?id=game2"}));
}

}  // namespace
