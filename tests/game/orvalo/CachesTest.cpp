/*
 * Checks what the more-games list, its icons and the interstitial data leave on disk, and what a
 * later run makes of it. runWith() queues the authentication answer, starts a run and waits for
 * the icons; the tests then read the files back through cached(). A second startRun() within a
 * test finds the files of the first, which is how offline starts and damaged caches are tried.
 * Other tests pass a changed list straight to the running client.
 */
#include "PromoFixture.h"

#include "engine/display/Raster.h"
#include "engine/services/PictureCodec.h"
#include "game/orvalo/InterstitialAds.h"
#include "game/orvalo/MoreGamesApp.h"
#include "game/orvalo/StorageInstalledGames.h"
#include "game/privacy/PrefixedTextFile.h"

using game::orvalo::MoreGamesApp;
using game::orvalo::OrValo;
using TextFile = game::privacy::PrefixedTextFile;
using nlohmann::json;

namespace {

class Caches : public PromoFixture {
protected:
    // The run's first authentication answers with `list`; then the icons download.
    void runWith(const json& list, const Device& device = {}) {
        answer("getAuth/index", auth(list));
        startRun(device);
        startClient(allowed());
        settle();
        advance(3000);
    }
    // Empty both when the file is missing and when its text cannot be decoded, so a damaged file
    // reads like an absent one.
    std::optional<std::string> cached(const std::string& relative, engine::Folder folder = engine::Folder::Documents) {
        auto bytes = services->folders().read(folder, relative);
        return bytes ? TextFile::decode(*bytes) : std::nullopt;
    }
    std::string listFile() const { return std::string("orvalomoreApps/list_") + KEY + ".jsn"; }
};

TEST_F(Caches, ListsAndIconsAreWrittenAndASecondRunWorksOffline) {
    runWith(gamesList(3));
    EXPECT_EQ(cached(listFile()), "10_1,10_2,10_3");
    auto info = json::parse(cached("orvalomoreApps/10/2/info.jsn").value_or("null"));
    EXPECT_EQ(info["title"], "Game 2");
    EXPECT_EQ(info["icon_loaded"], true);
    auto icon = services->folders().read(engine::Folder::Documents, "orvalomoreApps/10/2/ico.ibm");
    ASSERT_TRUE(icon);
    EXPECT_EQ(engine::PictureCodec::decode(*icon)->width(), 8);
    EXPECT_EQ(OrValo::moreGames()->queued(), 0u);

    // Compared again at the end: an equal count proves that the second run got everything from the
    // files.
    auto before = server.received().size();
    startRun();
    OrValo::configure("http://127.0.0.1:1/promo/");  // the service is down
    startClient(allowed());
    // Nothing has been settled since the start, so the list must already have been read from the
    // files here.
    EXPECT_TRUE(OrValo::moreGamesEnable());
    ASSERT_EQ(OrValo::moreGames()->viewList().size(), 3u);
    // The cached icons are decoded one a tick after the start, none downloaded again.
    EXPECT_FALSE(OrValo::moreGames()->getGameInfo(2)->icon_bmp);
    settle();
    host.step(3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(OrValo::moreGames()->getGameInfo(i)->icon_loaded) << i;
        EXPECT_TRUE(OrValo::moreGames()->getGameInfo(i)->icon_bmp) << i;
    }
    EXPECT_EQ(OrValo::moreGames()->queued(), 0u);
    EXPECT_EQ(server.received().size(), before);
}

TEST_F(Caches, AGameNoLongerSentLeavesTheListFileButStaysInThePanelThisRun) {
    runWith(gamesList(3));
    json fewer = gamesList(3);
    // Index 1 is game 10_2. The total is lowered with it, so the list is a complete one that lacks
    // a game and not one that was cut short.
    fewer["games"].erase(1);
    fewer["total"] = 2;
    OrValo::moreGames()->newGamesListFromServer(fewer);
    EXPECT_EQ(cached(listFile()), "10_1,10_3");
    EXPECT_EQ(OrValo::moreGames()->viewList(), (std::vector<std::string>{"10_1", "10_2", "10_3"}));
}

TEST_F(Caches, AFeaturedChangeOrANewerIconDownloadsTheIconAgain) {
    runWith(gamesList(3));
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        bool again;
    };
    // The cases run in order on one client, so each list is merged over what the former left. The
    // older stamp "4" thus comes after "6" and must not bring a download.
    for (const auto& c : std::vector<Case>{{"unchanged", [](json&) {}, false},
                                           {"featured", [](json& g) { g["featured"] = 1; }, true},
                                           {"newer icon", [](json& g) { g["icon_last_update"] = "6"; }, true},
                                           {"older icon", [](json& g) { g["icon_last_update"] = "4"; }, false}}) {
        json list = gamesList(3);
        c.change(list["games"][0]);
        auto downloads = server.received().size();
        OrValo::moreGames()->newGamesListFromServer(list);
        advance(2000);
        EXPECT_EQ(server.received().size() > downloads, c.again) << c.what;
        EXPECT_TRUE(OrValo::moreGames()->getGameInfo(0)->icon_bmp) << c.what;
    }
}

TEST_F(Caches, RecordsThatCannotNameACacheFolderAreSkipped) {
    json list = gamesList(4);
    // Ids become folder names, and this one would lead out of the cache folder. With the negative
    // id and the repeated one also dropped, a single game remains of four.
    list["games"][0]["campaign_id"] = "../../app";
    list["games"][1]["id_game"] = -3;
    list["games"][2]["id_game"] = 3;
    list["games"][3]["id_game"] = 3;  // listed twice
    runWith(list);
    EXPECT_EQ(OrValo::moreGames()->viewList(), (std::vector<std::string>{"10_3"}));
    EXPECT_EQ(cached(listFile()), "10_3");
    EXPECT_TRUE(log.contains("[OrValo] more-games record skipped, its ids are not whole numbers"));
    EXPECT_TRUE(log.contains("[OrValo] more-games record skipped, its id is listed twice: 10_3"));
    EXPECT_FALSE(services->folders().exists(engine::Folder::App, "info.jsn"));
}

TEST_F(Caches, AListShorterThanItsTotalIsMergedForTheGamesPresent) {
    runWith(gamesList(2, 10));
    EXPECT_EQ(OrValo::moreGames()->viewList().size(), 2u);
}

TEST_F(Caches, ACutOffOrHugePictureIsNeitherShownNorCached) {
    // The picture is halved before the run that downloads it.
    iconBytes = iconBytes.substr(0, iconBytes.size() / 2);
    runWith(gamesList(1));
    EXPECT_FALSE(OrValo::moreGames()->getGameInfo(0)->icon_loaded);
    EXPECT_FALSE(services->folders().exists(engine::Folder::Documents, "orvalomoreApps/10/1/ico.ibm"));
    // The failed icon stays in the queue, while a good one leaves it.
    EXPECT_EQ(OrValo::moreGames()->queued(), 1u);  // tried again later
}

TEST_F(Caches, ACacheFileCutShortIsIgnoredAndRewritten) {
    runWith(gamesList(2));
    auto good = services->folders().read(engine::Folder::Documents, listFile());
    services->folders().write(engine::Folder::Documents, listFile(), good->substr(0, good->size() - 3));
    // The length is given because the first byte is zero, which would otherwise end the string at
    // once.
    services->folders().write(engine::Folder::Documents, "orvalomoreApps/10/1/info.jsn", std::string("\x00\x40{}", 4));

    // With authentication refused, the files are the only possible source of a list, so an empty
    // panel shows that the damaged ones were ignored.
    answer("getAuth/index", R"({"success":false})"_json);
    startRun();
    startClient(allowed());
    settle();
    EXPECT_FALSE(OrValo::moreGamesEnable());
    answer("getAuth/index", auth(gamesList(2)));
    advance(6100);
    // The network notice makes the client authenticate again within the same run, and the good
    // answer then replaces both files.
    services->network().notifyChange();
    settle();
    EXPECT_EQ(cached(listFile()), "10_1,10_2");
    EXPECT_EQ(json::parse(cached("orvalomoreApps/10/1/info.jsn").value_or("null"))["id_game"], 1);
}

TEST_F(Caches, WithoutExternalWriteEverythingLivesInTheApplicationFolder) {
    // With the documents folder closed to writing, lists, icons and the installed games all fall
    // back to the application folder, and nothing may appear in the home folder.
    runWith(gamesList(1), {.documentsWritable = false});
    EXPECT_FALSE(OrValo::moreGames()->place().externalWrite());
    EXPECT_EQ(cached(listFile(), engine::Folder::App), "10_1");
    EXPECT_TRUE(services->folders().exists(engine::Folder::App, "orvalomoreApps/10/1/ico.ibm"));
    EXPECT_TRUE(services->folders().exists(engine::Folder::App, "orvaloinstalledList/installedGames.str"));
    EXPECT_FALSE(services->folders().exists(engine::Folder::Home, "orvaloinstalledList/installedGames.str"));
    EXPECT_EQ(services->storage().store("orvaloinstalledList").get("list"), json(KEY));
}

TEST_F(Caches, InterstitialDataIsCachedAndReadBackOnlyWhenUsable) {
    json data = {{"games", {{{"campaign_id", 1}, {"game_id", 2}}}}, {"frame_template", {{"fill_width", 80}}}};
    answer("getAuth/index", auth(gamesList(1), {{"interstitials", data}}));
    startRun();
    startClient(allowed());
    settle();
    EXPECT_EQ(json::parse(cached("orvalo/interstitialAds/data.jst").value_or("null")), data);
    EXPECT_EQ(OrValo::interstitialAds()->screenRatio(), 133);

    // Both bad inputs are passed in directly, an empty list and then a null, and each has its own
    // message.
    OrValo::interstitialAds()->newGamesListFromServer(json{{"games", json::array()}});
    EXPECT_TRUE(log.contains("\t!!!ERRROR!!!\t[InterstitialAds]::newGamesListFromServer(): got corrupted data (!games or games total=0)!"));
    OrValo::interstitialAds()->newGamesListFromServer(nullptr);
    EXPECT_TRUE(log.contains("\t!!!ERRROR!!!\t[InterstitialAds]::newGamesListFromServer(): got NULL data!"));

    // Both texts are properly encoded, so the file itself reads well and the content is at fault:
    // one is not JSON, the other has no games. The constructor reads the file, so a new object is
    // enough to test it.
    for (const std::string& text : {std::string("not json"), std::string(R"({"games":[]})")}) {
        services->folders().write(engine::Folder::Documents, "orvalo/interstitialAds/data.jst", *TextFile::encode(text));
        game::orvalo::InterstitialAds fresh("k", nullptr);
        EXPECT_FALSE(fresh.DATA()) << text;
    }
    services->folders().write(engine::Folder::Documents, "orvalo/interstitialAds/data.jst", *TextFile::encode(data.dump()));
    EXPECT_TRUE(game::orvalo::InterstitialAds("k", nullptr).DATA());
}

TEST(ScreenRatio, FollowsTheScreenShape) {
    // The expected numbers fit width over height as a percentage of 4:3, cut to a whole number:
    // 1.778 / 1.333 gives 133, and 2400 x 1080 gives 166.7, so 166. A screen without a size counts
    // as 100, which avoids a division by zero.
    EXPECT_EQ(game::orvalo::InterstitialAds::ratioOf(1280, 720), 133);
    EXPECT_EQ(game::orvalo::InterstitialAds::ratioOf(1024, 768), 100);
    EXPECT_EQ(game::orvalo::InterstitialAds::ratioOf(2400, 1080), 166);
    EXPECT_EQ(game::orvalo::InterstitialAds::ratioOf(0, 0), 100);
}

}  // namespace
