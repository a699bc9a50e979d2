/*
 * Plays one script twice on the same device folder, first against a live development server and
 * then against an address where nothing answers, and checks the traces, the server's log and the
 * cached files. Both runs happen once, in the suite's setup and in that order, because the second
 * lives on the caches the first one wrote. The tests of the suite then just read the shared
 * results. A separate test, with folders of its own, gives the server a garbage answer and expects
 * the game to play on without writing a list cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "DevServer.h"
#include "PlayThrough.h"
#include "ServicePlay.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Shows up both in the authentication request and in the file name of the cached list, so the
// checks on both sides must use the same value.
constexpr const char* KEY = "5f0c3a9e2b7d4e18a6c1f09d3b8e7a42";

class PromoService : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time apart. Clearing the folder
        // matters too: caches left by an earlier process with the same id would make the first
        // start look like a repeated one.
        data = new fs::path(fs::temp_directory_path() / ("glintora-promo-e2e-" + std::to_string(getpid())));
        fs::remove_all(*data);
        giveConsent(*data);
        {
            DevServer server;
            first = new PlayThrough(PlayThrough::run("promo_start.txt", serviceArgs(server.baseUrl()), *data));
            // Copied inside the block because the server, and its log with it, ends at the closing
            // brace.
            serverLog = new std::vector<json>(server.requests("/promo/"));
        }
        // The service is down now: the same port answers nothing.
        std::string deadBase = deadBaseUrl();
        // Must get the same data folder as the first run; a new one would hold no caches to start
        // from.
        second = new PlayThrough(PlayThrough::run("promo_start.txt", serviceArgs(deadBase), *data));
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
    auto auth = first->urls("r=getAuth/index");
    ASSERT_EQ(auth.size(), 1u);
    // One unbroken piece of the address, so the order of the parameters is checked along with
    // their values.
    EXPECT_NE(auth[0].find(std::string("&key=") + KEY + "&install=true&udid=38400000-8cf0-11bd-b23e-10b96e40000d"
                           "&instantiate=true&installed_games=null&age=0"),
              std::string::npos)
        << auth[0];
    EXPECT_EQ(first->urls("r=getAuth/index", "http-done").size(), 1u);
    // A set drops repeated addresses, so the twelve are different icons and not just twelve
    // requests.
    std::set<std::string> icons;
    for (const auto& url : first->urls("/promo/images/uploads/icon_")) icons.insert(url);
    EXPECT_EQ(icons.size(), 12u);
    // The more-games button reported the panel's impression with the games of the list.
    auto impression = first->urls("r=sendData/moreappsImpression");
    ASSERT_EQ(impression.size(), 1u);
    // %2C is an encoded comma: the ids read "10_101,10_102,", the same two that open the cached
    // list.
    EXPECT_NE(impression[0].find("&id_campaigns=10_101%2C10_102%2C"), std::string::npos) << impression[0];
    EXPECT_NE(impression[0].find("&master_id=4242&"), std::string::npos);
    // The server saw every request of the trace.
    size_t promoRequests = 0;
    // An entry without a "service" field falls back to the empty string and adds 0; a match adds
    // 1.
    for (const auto& r : *serverLog) promoRequests += r.value("service", "") == "promo";
    EXPECT_EQ(promoRequests, first->urls("/promo/").size());
}

TEST_F(PromoService, TheFirstStartCachesTheListsThePicturesAndTheInstalledGames) {
    std::ifstream list(documents() / "orvalomoreApps" / (std::string("list_") + KEY + ".jsn"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 2u);
    // The file opens with the length of what follows, high byte first: bytes 0x01 0x2C would mean
    // 300, for a file of 302 bytes. The casts keep a byte of 0x80 or more from turning negative
    // where char is signed.
    EXPECT_EQ(size_t((unsigned char)bytes[0]) << 8 | (unsigned char)bytes[1], bytes.size() - 2);
    EXPECT_EQ(bytes.substr(2, 15), "10_101,10_102,1");
    int icons = 0;
    // The pictures share one file name and differ by folder, hence the walk through the whole
    // tree.
    for (const auto& entry : fs::recursive_directory_iterator(documents() / "orvalomoreApps"))
        icons += entry.path().filename() == "ico.ibm";
    EXPECT_EQ(icons, 12);
    EXPECT_TRUE(fs::exists(documents() / "orvalo" / "interstitialAds" / "data.jst"));
    EXPECT_TRUE(fs::exists(*data / "app" / "orvaloinstalledList" / "installedGames.str"));
    EXPECT_TRUE(fs::exists(*data / "home" / "orvaloinstalledList" / "installedGames.str"));
}

TEST_F(PromoService, AnOfflineSecondStartRunsFromTheCaches) {
    ASSERT_EQ(second->exitCode, 0) << second->stderrText;
    auto auth = second->urls("r=getAuth/index");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_NE(auth[0].find("&install=false&"), std::string::npos);
    auto done = second->of("http-done");
    ASSERT_FALSE(done.empty());
    EXPECT_FALSE(done[0]["ok"].get<bool>());
    EXPECT_TRUE(second->logged("[OrValo] more-games list read from the cache: 12 games"));
    EXPECT_TRUE(second->logged("[OrValo] interstitial data read from the cache: 3 games"));
    EXPECT_TRUE(second->urls("/promo/images/uploads/").empty());  // every icon came from the disk
    EXPECT_EQ(second->urls("r=sendData/moreappsImpression").size(), 1u);  // the panel opens offline
}

TEST(PromoServiceGarbage, AnAnswerThatIsNotJsonLeavesTheGamePlayingAndCachesNothing) {
    fs::path data = fs::temp_directory_path() / ("glintora-promo-garbage-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    fs::copy(GLINTORA_DEVSERVER_DATA, data / "server", fs::copy_options::recursive);
    // Overwrites the copy, so the shared server data stays as it is. The temporary stream closes
    // at the end of the statement, which puts the text on disk before the server starts.
    std::ofstream(data / "server" / "promo" / "service.json") << R"({"answers": "garbage"})";
    giveConsent(data / "device");
    DevServer server(data / "server");
    auto run = PlayThrough::run("promo_start.txt", serviceArgs(server.baseUrl()), data / "device");
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.labels().front(), "start");
    // This is how the JSON library's own parse error text begins, so the line shows that the
    // parser threw and the game caught and logged it.
    EXPECT_TRUE(run.logged("[OrValo] [json.exception.parse_error"));
    EXPECT_FALSE(fs::exists(data / "device" / "documents" / "orvalomoreApps" / (std::string("list_") + KEY + ".jsn")));
    EXPECT_TRUE(run.urls("/promo/images/uploads/").empty());
    fs::remove_all(run.folder);
    fs::remove_all(data);
}

}  // namespace
