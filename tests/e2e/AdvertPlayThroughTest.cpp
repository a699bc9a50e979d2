#include <gtest/gtest.h>

#include <memory>

#include "PictureFacts.h"
#include "PlayThrough.h"
#include "engine/display/Raster.h"
#include "engine/services/PictureCodec.h"

namespace fs = std::filesystem;

namespace {

// The `ad` trace lines of one event.
std::vector<nlohmann::json> adEvents(const PlayThrough& run, const std::string& event) {
    std::vector<nlohmann::json> found;
    for (auto& l : run.of("ad"))
        if (l["event"] == event) found.push_back(l);
    return found;
}

long long logFrame(const PlayThrough& run, const std::string& line) { return run.frameOf("log", {{"line", line}}); }

// Frames of the music's starts and stops.
std::vector<long long> music(const PlayThrough& run, const std::string& action) {
    std::vector<long long> frames;
    for (auto& s : run.of("sound"))
        if (s["channel"] == "bg" && s["action"] == action) frames.push_back(s["frame"]);
    return frames;
}

// The share of a shot's pixels that are plain black.
double blackShare(const PlayThrough& run, const std::string& name) {
    auto raster = engine::PictureCodec::decode(readFile(run.folder / "shots" / (name + ".png")));
    if (!raster) return -1;
    int black = 0, all = 0;
    for (int y = 0; y < raster->height(); y += 8)
        for (int x = 0; x < raster->width(); x += 8, ++all) black += raster->getPixel(x, y) == 0;
    return double(black) / all;
}

class Remove {
public:
    explicit Remove(const PlayThrough& run) : folder_(run.folder) {}
    ~Remove() { fs::remove_all(folder_); }

private:
    fs::path folder_;
};

}  // namespace

TEST(AdvertPlay, TheTestAdvertShowsClosesAndTheGameGoesOnWithItsSound) {
    PlayThrough run = PlayThrough::run("advert_play.txt");
    Remove cleanUp(run);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.labels(), (std::vector<std::string>{"start", "game2"}));

    // Preloaded after consent with the request's tags, shown after the three-second cover.
    auto loads = adEvents(run, "load");
    ASSERT_GE(loads.size(), 2u);
    EXPECT_EQ(loads[0]["maxAdContentRating"], "T");
    EXPECT_EQ(loads[0]["testDevices"].size(), 2u);
    auto shown = adEvents(run, "shown");
    ASSERT_EQ(shown.size(), 1u);
    long long pressed = logFrame(run, "[AdMob] pending interstitial showed!");
    EXPECT_EQ(shown[0]["frame"].get<long long>() - pressed, 89);
    EXPECT_EQ(adEvents(run, "close-button")[0]["frame"].get<long long>() - shown[0]["frame"].get<long long>(), 150);

    // The music stops with the press, comes back with the close, and the hand care follows at once.
    long long closed = adEvents(run, "closed")[0]["frame"];
    long long game2 = run.frameOf("label", {{"label", "game2"}});
    EXPECT_EQ(game2, closed + 1);
    EXPECT_EQ(run.frameOf("log", {{"line", "[AdMob] Interstitial Closed."}}), game2);
    EXPECT_EQ(music(run, "stop").back(), pressed);
    EXPECT_EQ(music(run, "play").back(), game2);
    // The next interstitial is preloaded once it is closed.
    EXPECT_EQ(loads.back()["frame"], game2);

    // On screen: the cover, the marked test advert, black just after it, then the stage.
    EXPECT_LT(blackShare(run, "advert_01_cover"), 0.05);
    EXPECT_LT(blackShare(run, "advert_02_up"), 0.05);
    EXPECT_GT(blackShare(run, "advert_04_black"), 0.99);
    EXPECT_LT(blackShare(run, "advert_05_game2"), 0.05);
}

TEST(AdvertPlay, WithNoFillTheCoverEndsInFailedLoadAndHandCareComesAtOnce) {
    PlayThrough run = PlayThrough::run("advert_play_no_wait.txt", {"--set", "device.ads.fill=false"});
    Remove cleanUp(run);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(adEvents(run, "shown").empty());
    EXPECT_EQ(adEvents(run, "failed")[0]["errorCode"], 3);
    long long ended = logFrame(run, "[AdMob] interstitial not ready or loadinterstitial was set autodisplay to true");
    ASSERT_GT(ended, 0);
    EXPECT_EQ(run.frameOf("label", {{"label", "game2"}}), ended);
    EXPECT_EQ(music(run, "play").back(), ended);
}

TEST(AdvertPlay, WithoutAdvertSupportPlayGoesStraightToHandCare) {
    PlayThrough run = PlayThrough::run("advert_play_no_wait.txt", {"--set", "device.ads.supported=false"});
    Remove cleanUp(run);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_GT(logFrame(run, "[AdMob] AdMob is not supported on this platform."), 0);
    EXPECT_TRUE(run.of("ad").empty());
    EXPECT_EQ(logFrame(run, "[AdMob] pending interstitial showed!"), -1);
    long long click = -1;
    for (auto& s : run.of("sound"))
        if (s["id"] == "ClickSound" && s["action"] == "play") click = s["frame"];
    EXPECT_EQ(run.frameOf("label", {{"label", "game2"}}), click);
    EXPECT_TRUE(music(run, "stop").empty());  // no advert, so no silence around it
}
