#include <gtest/gtest.h>

#include <filesystem>

#include "DevServer.h"
#include "PlayThrough.h"
#include "engine/services/Storage.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A device on which a grown-up already agreed and allowed interest-based adverts.
void giveConsent(const fs::path& dataDir) {
    fs::create_directories(dataDir / "app");
    engine::Storage storage(dataDir / "app" / engine::Storage::DATABASE_NAME);
    storage.store("orvEU").set("level", {{"int_agree", 1}, {"int_iba", 1}});
    storage.flushAll();
}

std::vector<std::string> args(const std::string& base) {
    return {"--set", "services.promoBaseUrl=" + base + "/promo/", "--set", "services.consentBaseUrl=" + base + "/consent/",
            "--set", "device.rater.supported=false", "--set", "device.ads.supported=false"};
}

std::vector<std::string> urls(const PlayThrough& run, const std::string& part, const char* kind = "http") {
    std::vector<std::string> found;
    for (const auto& line : run.of(kind))
        if (line.value("url", "").find(part) != std::string::npos) found.push_back(line["url"]);
    return found;
}

size_t logged(const PlayThrough& run, const std::string& part) {
    size_t n = 0;
    for (const auto& line : run.of("log")) n += line.value("line", "").find(part) != std::string::npos;
    return n;
}

// The leave panel opened twice with the development server up, then once more on the same device
// with the service gone.
class BannerInTheLeavePanel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data = new fs::path(fs::temp_directory_path() / ("glintora-banner-e2e-" + std::to_string(getpid())));
        fs::remove_all(*data);
        giveConsent(*data);
        {
            DevServer server;
            online = new PlayThrough(PlayThrough::run("banner_leave.txt", args(server.baseUrl()), *data));
            serverLog = new std::vector<json>(server.requests("/promo/"));
        }
        DevServer gone;
        std::string deadBase = gone.baseUrl();
        gone.stop();
        offline = new PlayThrough(PlayThrough::run("banner_leave_offline.txt", args(deadBase), *data));
    }
    static void TearDownTestSuite() {
        for (auto* run : {online, offline}) {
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
    EXPECT_EQ(urls(*online, "r=campaign/view&key=").size(), 2u);
    // Game 101 first, 102 by itself after five seconds, 103 at the right button; the second show
    // builds the carousel again and reports its first game again.
    auto impressions = urls(*online, "r=sendData/impression&id_campaign=10&");
    ASSERT_EQ(impressions.size(), 4u);
    for (auto [i, game] : {std::pair{0, "101"}, std::pair{1, "102"}, std::pair{2, "103"}, std::pair{3, "101"}})
        EXPECT_TRUE(impressions[size_t(i)].ends_with(std::string("&game_id=") + game)) << impressions[size_t(i)];
    auto links = online->of("link");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["url"], "market://details?id=com.glintora.samples.bubblebakery");
    size_t clicks = 0;
    for (const auto& r : *serverLog) clicks += r.value("route", "") == "sendData/click";
    EXPECT_EQ(clicks, 1u);
    EXPECT_EQ(online->of("exit").size(), 0u);
}

TEST_F(BannerInTheLeavePanel, OfflineThePanelOpensWithoutAStripAndSaysSoOncePerShow) {
    ASSERT_EQ(offline->exitCode, 0) << offline->stderrText;
    EXPECT_EQ(logged(*offline, "[OrValo] banner strip: no banner data with games yet"), 2u);
    EXPECT_TRUE(offline->of("link").empty()) << "no icon to tap";
    EXPECT_TRUE(urls(*offline, "r=sendData/impression").empty());
}

}  // namespace
