/*
 * Drives the more-games panel through scripted plays and checks which store link opens and which
 * click reports are sent. The fixture plays one script twice on the same data folder, first with a
 * server and then without, so that the second play depends on the caches of the first. A separate
 * test covers the grown-up gate in two steps: it learns the sum from a play that closes the gate,
 * then writes a script that taps the right answer. Both steps need the same random seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "DevServer.h"
#include "PlayThrough.h"
#include "ServicePlay.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Puts the setting that turns ads off in front of a test's own settings and lets serviceArgs join
// them with those for the server at `base`.
std::vector<std::string> args(const std::string& base, const std::vector<std::string>& more = {}) {
    std::vector<std::string> all{"--set", "device.ads.supported=false"};
    all.insert(all.end(), more.begin(), more.end());
    return serviceArgs(base, all);
}

// The sample game whose store link is `url`.
json sampleGame(const std::string& url) {
    // Looks the link up in the development server's own data file, so the tests need no copied
    // list of games. No match gives a JSON null, which callers test for before they read any
    // field.
    std::ifstream in(fs::path(GLINTORA_DEVSERVER_DATA) / "promo" / "games.json");
    json sample = json::parse(in);
    for (const auto& game : sample["games"])
        if (game["market_url"] == url) return game;
    return nullptr;
}

// Keeps the order in which the links were opened, so two plays can be compared list against list.
std::vector<std::string> links(const PlayThrough& run) {
    std::vector<std::string> found;
    for (const auto& line : run.of("link")) found.push_back(line["url"]);
    return found;
}

// The panel opened from the start screen, dragged and a game chosen: once against the
// development server, then again on the same device with the server gone.
class MoreGamesPanelPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data = new fs::path(fs::temp_directory_path() / ("glintora-moregames-e2e-" + std::to_string(getpid())));
        fs::remove_all(*data);
        giveConsent(*data);
        {
            // The request log has to be read before this block ends and the server object goes
            // away.
            DevServer server;
            online = new PlayThrough(PlayThrough::run("moregames_choose.txt", args(server.baseUrl()), *data));
            clicks = new std::vector<json>();
            // Only the click reports are kept. They are told apart by the exact value of the "r"
            // parameter, as other requests below /promo/ are in the log too.
            for (const auto& r : server.requests("/promo/"))
                if (r["params"].value("r", "") == "sendData/moreappsClick") clicks->push_back(r);
        }
        std::string deadBase = deadBaseUrl();
        // Has to follow the online play and use its data folder, since the list and icons can now
        // come only from what that play stored.
        offline = new PlayThrough(PlayThrough::run("moregames_choose.txt", args(deadBase), *data));
    }
    static void TearDownTestSuite() {
        for (auto* run : {online, offline}) {
            fs::remove_all(run->folder);
            delete run;
        }
        delete clicks;
        fs::remove_all(*data);
        delete data;
    }

    static fs::path* data;
    static PlayThrough* online;
    static PlayThrough* offline;
    static std::vector<json>* clicks;
};

fs::path* MoreGamesPanelPlay::data = nullptr;
PlayThrough* MoreGamesPanelPlay::online = nullptr;
PlayThrough* MoreGamesPanelPlay::offline = nullptr;
std::vector<json>* MoreGamesPanelPlay::clicks = nullptr;

TEST_F(MoreGamesPanelPlay, TheChosenGamesStoreOpensAndTheClickReachesTheServer) {
    ASSERT_EQ(online->exitCode, 0) << online->stderrText;
    EXPECT_EQ(online->urls("r=sendData/moreappsImpression").size(), 1u);
    auto opened = links(*online);
    ASSERT_EQ(opened.size(), 1u);
    json game = sampleGame(opened[0]);
    ASSERT_FALSE(game.is_null()) << opened[0];
    // The drag moved the list: the fifth row no longer holds the fifth game.
    EXPECT_GT(game["id_game"].get<int>(), 105) << opened[0];
    ASSERT_EQ(clicks->size(), 1u);
    // Query parameters arrive as text while the sample data holds numbers, so the numbers are
    // turned into strings before comparing.
    EXPECT_EQ((*clicks)[0]["params"]["id_campaign"], std::to_string(game["campaign_id"].get<int>()));
    EXPECT_EQ((*clicks)[0]["params"]["game_id"], std::to_string(game["id_game"].get<int>()));
    EXPECT_EQ((*clicks)[0]["params"]["master_id"], "4242");
    EXPECT_TRUE(online->logged(" +[EVENT]:moreAppsClicked"));
    EXPECT_TRUE(online->logged(" +[EVENT]:moreAppsDismissed"));  // the back key closed the panel
    for (const char* shot : {"moregames_open", "moregames_scrolled", "moregames_chosen"})
        EXPECT_TRUE(fs::exists(online->folder / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST_F(MoreGamesPanelPlay, OfflineThePanelComesFromTheCachesAndTheSameGameOpens) {
    ASSERT_EQ(offline->exitCode, 0) << offline->stderrText;
    EXPECT_TRUE(offline->logged("[OrValo] more-games list read from the cache: 12 games"));
    EXPECT_TRUE(offline->urls("/promo/images/uploads/").empty());  // every icon came from the disk
    // Equal lists mean that the same drag and tap hit the same game, so the cached list has the
    // same order as the served one.
    EXPECT_EQ(links(*offline), links(*online));
    // The click is still sent; with nobody to answer it fails quietly.
    EXPECT_EQ(offline->urls("r=sendData/moreappsClick").size(), 1u);
    EXPECT_TRUE(offline->logged(" +[EVENT]:moreAppsDismissed"));
}

// The grown-up gate from a script: a close opens nothing; the right answer, found from the sum
// the first run was asked (the same seed asks the same sum), opens the store.
TEST(MoreGamesGrownUpGate, ACloseOpensNothingAndTheRightAnswerOpensTheStore) {
    fs::path root = fs::temp_directory_path() / ("glintora-moregames-gate-" + std::to_string(getpid()));
    fs::remove_all(root);
    // Each play gets a device folder of its own, so the second starts from the same state as the
    // first and not from what a closed gate left behind.
    giveConsent(root / "closed");
    giveConsent(root / "answered");
    DevServer server;
    // The fixed seed makes the second play ask the same sum with the answers in the same places.
    // Without it the button worked out below could be the wrong one.
    auto gated = args(server.baseUrl(), {"--set", "privacy.parentalGate=true", "--set", "device.randomSeed=11"});

    auto closed = PlayThrough::run("moregames_gate_close.txt", gated, root / "closed");
    ASSERT_EQ(closed.exitCode, 0) << closed.stderrText;
    auto asked = closed.of("gate");
    // Exactly two gate events, asked and then closed, rule out an answer having been recorded in
    // between.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["event"], "asked");
    EXPECT_EQ(asked[1]["event"], "closed");
    EXPECT_TRUE(links(closed).empty());
    EXPECT_TRUE(closed.urls("r=sendData/moreappsClick").empty());
    EXPECT_FALSE(closed.logged(" +[EVENT]:moreAppsClicked"));

    int left = 0, right = 0;
    // Reads both factors out of the task text. For "6 x 7" the product is 42, and if "42" is the
    // third answer, its index 2 makes the script tap @parentalGate.task.b2.
    ASSERT_EQ(std::sscanf(asked[0]["task"].get<std::string>().c_str(), "%d x %d", &left, &right), 2);
    auto answers = asked[0]["answers"].get<std::vector<std::string>>();
    auto at = std::find(answers.begin(), answers.end(), std::to_string(left * right));
    ASSERT_NE(at, answers.end());
    // The path is absolute, as the temporary folder's is, so PlayThrough::run uses it as it stands
    // and doesn't look among the shared scripts.
    fs::path script = root / "moregames_gate_right.txt";
    {
        // The inner block closes the output file before the play reads it. Only a line that is
        // exactly the tap on the close button is replaced; all others are copied.
        std::ifstream in(fs::path(GLINTORA_E2E_SCRIPTS) / "moregames_gate_close.txt");
        std::ofstream out(script);
        for (std::string line; std::getline(in, line);)
            out << (line == "tap @parentalGate.btnClose" ? "tap @parentalGate.task.b" + std::to_string(at - answers.begin()) : line)
                << "\n";
    }
    auto answered = PlayThrough::run(script.string(), gated, root / "answered");
    ASSERT_EQ(answered.exitCode, 0) << answered.stderrText;
    ASSERT_FALSE(answered.of("gate").empty());
    // Confirms that the seed did repeat the sum; otherwise the answer index taken from the first
    // play would mean nothing here.
    EXPECT_EQ(answered.of("gate")[0]["task"], asked[0]["task"]);
    ASSERT_EQ(links(answered).size(), 1u);
    EXPECT_FALSE(sampleGame(links(answered)[0]).is_null());
    EXPECT_EQ(answered.urls("r=sendData/moreappsClick").size(), 1u);
    EXPECT_TRUE(answered.logged("[OrValo] grown-up gate answered right"));
    fs::remove_all(closed.folder);
    fs::remove_all(answered.folder);
    fs::remove_all(root);
}

}  // namespace
