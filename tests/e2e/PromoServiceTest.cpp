#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "DevServer.h"
#include "PlayThrough.h"
#include "engine/services/Storage.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* KEY = "5f0c3a9e2b7d4e18a6c1f09d3b8e7a42";

// A device on which a grown-up already agreed and allowed interest-based adverts, so the
// consent gate lets the game start at once.
void giveConsent(const fs::path& dataDir) {
    fs::create_directories(dataDir / "app");
    engine::Storage storage(dataDir / "app" / engine::Storage::DATABASE_NAME);
    storage.store("orvEU").set("level", {{"int_agree", 1}, {"int_iba", 1}});
    storage.flushAll();
}

// A second start on the same device may ask for a rating; these runs are about the service.
std::vector<std::string> args(const std::string& base) {
    return {"--set", "services.promoBaseUrl=" + base + "/promo/", "--set", "services.consentBaseUrl=" + base + "/consent/",
            "--set", "device.rater.supported=false"};
}

std::vector<std::string> urls(const PlayThrough& run, const std::string& part, const char* kind = "http") {
    std::vector<std::string> found;
    for (const auto& line : run.of(kind))
        if (line.value("url", "").find(part) != std::string::npos) found.push_back(line["url"]);
    return found;
}

bool logged(const PlayThrough& run, const std::string& part) {
    for (const auto& line : run.of("log"))
        if (line.value("line", "").find(part) != std::string::npos) return true;
    return false;
}

class PromoService : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data = new fs::path(fs::temp_directory_path() / ("glintora-promo-e2e-" + std::to_string(getpid())));
        fs::remove_all(*data);
        giveConsent(*data);
        {
            DevServer server;
            first = new PlayThrough(PlayThrough::run("promo_start.txt", args(server.baseUrl()), *data));
            serverLog = new std::vector<json>(server.requests("/promo/"));
        }
        // The service is down now: the same port answers nothing.
        DevServer gone;
        std::string deadBase = gone.baseUrl();
        gone.stop();
        second = new PlayThrough(PlayThrough::run("promo_start.txt", args(deadBase), *data));
    }
    static void TearDownTestSuite() {
        for (auto* run : {first, second}) {
            fs::remove_all(run->folder);
            delete run;
        }
        delete serverLog;
        fs::remove_all(*data);
        delete data;
    }
    static fs::path documents() { return *data / "documents"; }

    static fs::path* data;
    static PlayThrough* first;
    static PlayThrough* second;
    static std::vector<json>* serverLog;
};

fs::path* PromoService::data = nullptr;
PlayThrough* PromoService::first = nullptr;
PlayThrough* PromoService::second = nullptr;
std::vector<json>* PromoService::serverLog = nullptr;

TEST_F(PromoService, TheFirstStartAuthenticatesOnceAndFetchesEveryIcon) {
    ASSERT_EQ(first->exitCode, 0) << first->stderrText;
    auto auth = urls(*first, "r=getAuth/index");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_NE(auth[0].find(std::string("&key=") + KEY + "&install=true&udid=38400000-8cf0-11bd-b23e-10b96e40000d"
                           "&instantiate=true&installed_games=null&age=0"),
              std::string::npos)
        << auth[0];
    EXPECT_EQ(urls(*first, "r=getAuth/index", "http-done").size(), 1u);
    std::set<std::string> icons;
    for (const auto& url : urls(*first, "/promo/images/uploads/icon_")) icons.insert(url);
    EXPECT_EQ(icons.size(), 12u);
    // The more-games button reported the panel's impression with the games of the list.
    auto impression = urls(*first, "r=sendData/moreappsImpression");
    ASSERT_EQ(impression.size(), 1u);
    EXPECT_NE(impression[0].find("&id_campaigns=10_101%2C10_102%2C"), std::string::npos) << impression[0];
    EXPECT_NE(impression[0].find("&master_id=4242&"), std::string::npos);
    // The server saw every request of the trace.
    size_t promoRequests = 0;
    for (const auto& r : *serverLog) promoRequests += r.value("service", "") == "promo";
    EXPECT_EQ(promoRequests, urls(*first, "/promo/").size());
}

TEST_F(PromoService, TheFirstStartCachesTheListsThePicturesAndTheInstalledGames) {
    std::ifstream list(documents() / "orvalomoreApps" / (std::string("list_") + KEY + ".jsn"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(size_t((unsigned char)bytes[0]) << 8 | (unsigned char)bytes[1], bytes.size() - 2);
    EXPECT_EQ(bytes.substr(2, 15), "10_101,10_102,1");
    int icons = 0;
    for (const auto& entry : fs::recursive_directory_iterator(documents() / "orvalomoreApps"))
        icons += entry.path().filename() == "ico.ibm";
    EXPECT_EQ(icons, 12);
    EXPECT_TRUE(fs::exists(documents() / "orvalo" / "interstitialAds" / "data.jst"));
    EXPECT_TRUE(fs::exists(*data / "app" / "orvaloinstalledList" / "installedGames.str"));
    EXPECT_TRUE(fs::exists(*data / "home" / "orvaloinstalledList" / "installedGames.str"));
}

TEST_F(PromoService, AnOfflineSecondStartRunsFromTheCaches) {
    ASSERT_EQ(second->exitCode, 0) << second->stderrText;
    auto auth = urls(*second, "r=getAuth/index");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_NE(auth[0].find("&install=false&"), std::string::npos);
    auto done = second->of("http-done");
    ASSERT_FALSE(done.empty());
    EXPECT_FALSE(done[0]["ok"].get<bool>());
    EXPECT_TRUE(logged(*second, "[OrValo] more-games list read from the cache: 12 games"));
    EXPECT_TRUE(logged(*second, "[OrValo] interstitial data read from the cache: 3 games"));
    EXPECT_TRUE(urls(*second, "/promo/images/uploads/").empty());  // every icon came from the disk
    EXPECT_EQ(urls(*second, "r=sendData/moreappsImpression").size(), 1u);  // the panel opens offline
}

TEST(PromoServiceGarbage, AnAnswerThatIsNotJsonLeavesTheGamePlayingAndCachesNothing) {
    fs::path data = fs::temp_directory_path() / ("glintora-promo-garbage-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy(GLINTORA_DEVSERVER_DATA, data / "server", fs::copy_options::recursive);
    std::ofstream(data / "server" / "promo" / "service.json") << R"({"answers": "garbage"})";
    giveConsent(data / "device");
    DevServer server(data / "server");
    auto run = PlayThrough::run("promo_start.txt", args(server.baseUrl()), data / "device");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.labels().front(), "start");
    EXPECT_TRUE(logged(run, "[OrValo] [json.exception.parse_error"));
    EXPECT_FALSE(fs::exists(data / "device" / "documents" / "orvalomoreApps" / (std::string("list_") + KEY + ".jsn")));
    EXPECT_TRUE(urls(run, "/promo/images/uploads/").empty());
    fs::remove_all(run.folder);
    fs::remove_all(data);
}

}  // namespace
