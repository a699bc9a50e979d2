/*
 * Plays the leave panel with its banner strip against a development server, plays it again once
 * that server has gone, and checks what both runs left behind. The suite setup does the two
 * play-throughs a single time and keeps the results in static pointers, so the tests only read
 * them. The offline run starts from the data folder the online run left. Evidence comes from two
 * sides: the game's own trace of links, requests and exits, and the server's log of requests under
 * /promo/.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DevServer.h"
#include "PlayThrough.h"
#include "ServicePlay.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<std::string> args(const std::string& base) { return serviceArgs(base, {"--set", "device.ads.supported=false"}); }

// The leave panel opened twice with the development server up, then once more on the same device
// with the service gone.
class BannerInTheLeavePanel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data = new fs::path(fs::temp_directory_path() / ("glintora-banner-e2e-" + std::to_string(getpid())));
        fs::remove_all(*data);
        giveConsent(*data);
        {
            // The block ends the server's life before the offline run begins. Its requests are
            // copied out inside the block because the destructor stops the process and deletes the
            // log file they are read from.
            DevServer server;
            online = new PlayThrough(PlayThrough::run("banner_leave.txt", args(server.baseUrl()), *data));
            serverLog = new std::vector<json>(server.requests("/promo/"));
        }
        std::string deadBase = deadBaseUrl();
        offline = new PlayThrough(PlayThrough::run("banner_leave_offline.txt", args(deadBase), *data));
    }
    static void TearDownTestSuite() {
        for (auto* run : {online, offline}) {
            // The folder goes before the object, since its path is held in the object.
            fs::remove_all(run->folder);
            delete run;
        }
        delete serverLog;
        fs::remove_all(*data);
        delete data;
    }
    static fs::path* data;
    static PlayThrough* online;
    static PlayThrough* offline;
    static std::vector<json>* serverLog;
};

fs::path* BannerInTheLeavePanel::data = nullptr;
PlayThrough* BannerInTheLeavePanel::online = nullptr;
PlayThrough* BannerInTheLeavePanel::offline = nullptr;
std::vector<json>* BannerInTheLeavePanel::serverLog = nullptr;

TEST_F(BannerInTheLeavePanel, TheCarouselShowsReportsAndLeadsToTheStore) {
    ASSERT_EQ(online->exitCode, 0) << online->stderrText;
    for (const char* shot : {"leave_banner.png", "leave_banner_turned.png", "leave_banner_again.png"})
        EXPECT_TRUE(fs::exists(online->folder / "shots" / shot)) << shot;
    // Each show asks for the next show's banners.
    EXPECT_EQ(online->urls("r=campaign/view&key=").size(), 2u);
    // Game 101 first, 102 by itself after five seconds, 103 at the right button; the second show
    // builds the carousel again and reports its first game again.
    auto impressions = online->urls("r=sendData/impression&id_campaign=10&");
    // Three come from the first show (101, 102, 103) and one from the second (101). A wrong count
    // has to stop the test here, because the loop below indexes up to 3.
    ASSERT_EQ(impressions.size(), 4u);
    for (auto [i, game] : {std::pair{0, "101"}, std::pair{1, "102"}, std::pair{2, "103"}, std::pair{3, "101"}})
        EXPECT_TRUE(impressions[size_t(i)].ends_with(std::string("&game_id=") + game)) << impressions[size_t(i)];
    auto links = online->of("link");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["url"], "market://details?id=com.glintora.samples.bubblebakery");
    size_t clicks = 0;
    // The empty default lets a log line without a route add 0 instead of throwing.
    for (const auto& r : *serverLog) clicks += r.value("route", "") == "sendData/click";
    EXPECT_EQ(clicks, 1u);
    EXPECT_EQ(online->of("exit").size(), 0u);
}

TEST_F(BannerInTheLeavePanel, OfflineThePanelOpensWithoutAStripAndSaysSoOncePerShow) {
    ASSERT_EQ(offline->exitCode, 0) << offline->stderrText;
    EXPECT_EQ(offline->logged("[OrValo] banner strip: no banner data with games yet"), 2u);
    EXPECT_TRUE(offline->of("link").empty()) << "no icon to tap";
    EXPECT_TRUE(offline->urls("r=sendData/impression").empty());
}

}  // namespace
