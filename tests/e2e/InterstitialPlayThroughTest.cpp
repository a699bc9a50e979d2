/*
 * Plays the game up to its show page and checks the interstitial there: that it appears, that its
 * close button removes it, that a tap on its picture opens a store link, and that it still appears
 * without a server. The suite setup runs the three plays once, and the tests only read the results
 * it keeps in static members. Order matters in that setup, because the offline play reuses the
 * data folder that the first online play filled. What the game did is read from each play's own
 * trace, and what reached the server from a request log shared by the two online plays.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DevServer.h"
#include "PlayThrough.h"
#include "ServicePlay.h"
#include "engine/display/Raster.h"
#include "engine/services/PictureCodec.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The whole play to the show page, then what `ending` does with the interstitial there.
fs::path script(const fs::path& folder, const std::string& name, const std::string& ending) {
    // Copies the shared script up to and including its first line that begins with "until label
    // show", then adds the ending. The rest of the full play is dropped, so the ending must bring
    // its own quit.
    std::ifstream full(std::string(GLINTORA_E2E_SCRIPTS) + "/full_play.txt");
    std::stringstream out;
    for (std::string line; std::getline(full, line);) {
        out << line << "\n";
        if (line.rfind("until label show", 0) == 0) break;
    }
    out << ending;
    fs::path file = folder / name;
    // The unnamed stream closes here, so the file is complete before its path is handed to a run.
    std::ofstream(file) << out.str();
    return file;
}

// The shot names become the file names interstitial.png and after.png that expectShownAndClosed
// opens, so the two must change together.
const char* CLOSE = "wait 45\nshot interstitial\ntap @orvaloInterstitial.btnClose\nwait 60\nshot after\nquit\n";
const char* CLICK = "wait 45\nshot interstitial\ntap @orvaloInterstitial.creative\nwait 20\nshot after\nquit\n";

// Compares the whole log line, including its leading space, and gives the frame of the first
// match. The -1 for no match lies below any real frame, so the callers' order checks fail on it.
long long frameOfLog(const PlayThrough& run, const std::string& line) {
    for (const auto& l : run.of("log"))
        if (l.value("line", "") == line) return l["frame"];
    return -1;
}

// Tells what arrived at the server, whereas PlayThrough::urls tells what a game asked for.
bool requested(const std::vector<json>& serverLog, const std::string& route) {
    for (const auto& r : serverLog)
        if (r.value("route", "") == route) return true;
    return false;
}

// A picture that can't be decoded gives white with all bits set. That is far from the pink looked
// for below: its green is 0xFF against 0x7F, a difference of 128.
uint32_t pixel(const fs::path& png, int x, int y) {
    std::ifstream in(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto raster = engine::PictureCodec::decode(bytes);
    return raster ? raster->getPixel(x, y) : 0xFFFFFFFFu;
}

// Compares the three low bytes one by one and ignores the top byte. With want 0xFF7FAF and
// tolerance 16, 0xF080B0 passes (15, 1 and 1 apart) but 0xEE7FAF does not, as its red is 17 apart.
bool near(uint32_t rgb, uint32_t want, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((rgb >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Three full plays to the show page: one against the development server that closes the
// interstitial, one on a fresh device that taps its picture, and one on the first device with
// the server gone, from the caches.
class InterstitialPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's folder.
        temp = new fs::path(fs::temp_directory_path() / ("glintora-intrs-e2e-" + std::to_string(getpid())));
        fs::remove_all(*temp);
        fs::create_directories(*temp);
        // Consent is stored before any play starts, separately for each device folder.
        for (const char* device : {"first", "second"}) giveConsent(*temp / device);
        fs::path closing = script(*temp, "interstitial_close.txt", CLOSE);
        {
            // The block bounds the server's life: both online plays and the reading of its request
            // log have to happen inside it.
            DevServer server;
            closed = new PlayThrough(PlayThrough::run(closing.string(), serviceArgs(server.baseUrl()), *temp / "first"));
            clicked = new PlayThrough(PlayThrough::run(script(*temp, "interstitial_click.txt", CLICK).string(),
                                                       serviceArgs(server.baseUrl()), *temp / "second"));
            serverLog = new std::vector<json>(server.requests("/promo/"));
        }
        std::string deadBase = deadBaseUrl();
        // Same script and same data folder as the first play. This one has to come after it, or
        // there would be no cache to read from.
        offline = new PlayThrough(PlayThrough::run(closing.string(), serviceArgs(deadBase), *temp / "first"));
    }
    static void TearDownTestSuite() {
        // Each folder is removed before the object that holds its path is deleted. The shared
        // folder with the scripts and device data goes last.
        for (auto* run : {closed, clicked, offline}) {
            fs::remove_all(run->folder);
            delete run;
        }
        delete serverLog;
        fs::remove_all(*temp);
        delete temp;
    }
    // Shared by the online and the offline play, which must look the same to the player. The
    // checks follow time: the page is shown, the interstitial comes up no earlier than that, and
    // it goes away later.
    static void expectShownAndClosed(const PlayThrough& run) {
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        long long show = run.frameOf("label", {{"label", "show"}});
        long long displayed = frameOfLog(run, " +[EVENT]:interstitialDisplayed");
        long long dismissed = frameOfLog(run, " +[EVENT]:interstitialDismissed");
        ASSERT_GE(show, 0);
        ASSERT_GE(displayed, show);
        // Dismissed after the slide and the fade that follow the close button.
        EXPECT_GT(dismissed, displayed + 45 + 10);
        EXPECT_EQ(frameOfLog(run, " +[EVENT]:interstitialClicked"), -1);
        EXPECT_TRUE(run.urls("market://", "link").empty());
        // The shot: the creative of the 133 ratio (its pink button at the bottom) over the tinted scene.
        fs::path shot = run.folder / "shots" / "interstitial.png";
        ASSERT_TRUE(fs::is_regular_file(shot));
        EXPECT_TRUE(near(pixel(shot, 565, 610), 0xFF7FAF, 16)) << std::hex << pixel(shot, 565, 610);
        // The corner lies outside the creative, so it differs between the shots only while the
        // tint covers the scene. If neither shot could be decoded, both values would be equal and
        // the check would fail.
        EXPECT_NE(pixel(shot, 10, 10), pixel(run.folder / "shots" / "after.png", 10, 10));
    }

    static fs::path* temp;
    static PlayThrough* closed;
    static PlayThrough* clicked;
    static PlayThrough* offline;
    static std::vector<json>* serverLog;
};

fs::path* InterstitialPlay::temp = nullptr;
PlayThrough* InterstitialPlay::closed = nullptr;
PlayThrough* InterstitialPlay::clicked = nullptr;
PlayThrough* InterstitialPlay::offline = nullptr;
std::vector<json>* InterstitialPlay::serverLog = nullptr;

}  // namespace

TEST_F(InterstitialPlay, TheShowPageBringsTheInterstitialUpAndItsCloseButtonTakesItAway) {
    expectShownAndClosed(*closed);
    EXPECT_TRUE(requested(*serverLog, "sendData/interstitialImpression"));
    // Counted in this play's own trace, because the server log also holds the click of the other
    // online play.
    EXPECT_EQ(closed->urls("sendData/interstitialClick").size(), 0u);
    EXPECT_FALSE(closed->urls("/promo/images/uploads/creative_1_133.png").empty());
}

TEST_F(InterstitialPlay, ItsPictureOpensThePromotedGamesStorePageAndIsReported) {
    const PlayThrough& run = *clicked;
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    long long click = frameOfLog(run, " +[EVENT]:interstitialClicked");
    long long dismissed = frameOfLog(run, " +[EVENT]:interstitialDismissed");
    // Needed before the comparison below: if neither event had been logged, both frames would be
    // -1 and would count as equal.
    ASSERT_GE(click, 0);
    EXPECT_EQ(dismissed, click);  // at once, in the same tick
    // Comparing the whole list also proves that no second link was opened.
    EXPECT_EQ(run.urls("market://", "link"),
              (std::vector<std::string>{"market://details?id=com.glintora.samples.bubblebakery"}));
    EXPECT_EQ(run.urls("sendData/interstitialClick").size(), 1u);
    EXPECT_TRUE(requested(*serverLog, "sendData/interstitialClick"));
}

TEST_F(InterstitialPlay, WithTheServiceGoneTheCachesBringTheSameInterstitial) {
    expectShownAndClosed(*offline);
    EXPECT_TRUE(offline->urls("/promo/images/uploads/creative_").empty()) << "the creative came from the disk cache";
}
