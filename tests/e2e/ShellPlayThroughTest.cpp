#include <gtest/gtest.h>


#include "PlayThrough.h"

namespace fs = std::filesystem;

class ShellLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run = new PlayThrough(PlayThrough::run("shell_loop.txt")); }
    static void TearDownTestSuite() {
        fs::remove_all(run->folder);
        delete run;
    }
    static PlayThrough* run;
};

PlayThrough* ShellLoop::run = nullptr;

TEST_F(ShellLoop, RunsToTheEndOfItsScript) {
    EXPECT_EQ(run->exitCode, 0) << run->stderrText;
}

TEST_F(ShellLoop, ScreensComeInTheirOrder) {
    EXPECT_EQ(run->labels(), (std::vector<std::string>{"start", "game2"}));
}

TEST_F(ShellLoop, EachCareStepEndsWithItsChimeBeforeTheNextStepStarts) {
    std::vector<long long> clicks, done;
    for (auto& s : run->of("sound")) {
        if (s["action"] != "play") continue;
        if (s["id"] == "ClickSound") clicks.push_back(s["frame"]);
        if (s["id"] == "WorkDoneSound") done.push_back(s["frame"]);
    }
    ASSERT_EQ(clicks.size(), 4u);  // the play button, then one step button per step
    ASSERT_EQ(done.size(), 3u);
    for (size_t i = 0; i < done.size(); ++i) {
        EXPECT_GT(done[i], clicks[i + 1]) << "step " << i + 1;
        if (i + 2 < clicks.size()) EXPECT_LT(done[i], clicks[i + 2]) << "step " << i + 1;
    }
}

TEST_F(ShellLoop, StartScreenComesOnTheFirstWholeSecondPollAfterTheBarIsFull) {
    // The bar counts 150 ticks from the tick the consent gate passes; the poll runs 30 ticks later.
    long long consent = run->frameOf("log", {{"line", " +++[CONSENT_ACQUIRE]:!!!!"}});
    ASSERT_GT(consent, 0);
    // 30 ticks of 1000 / 30 ms make the second within a tick, as the clock's rounding falls.
    long long start = run->frameOf("label", {{"label", "start"}});
    EXPECT_GE(start, consent + 150 + 29);
    EXPECT_LE(start, consent + 150 + 30);
}

TEST_F(ShellLoop, MusicRunsAndTheToggleStopsAndRestartsIt) {
    auto sounds = run->of("sound");
    // Leaving the application at the script's end switches the sound off; the toggle comes before.
    long long exit = run->frameOf("exit", nlohmann::json::object());
    std::vector<nlohmann::json> bg;
    for (auto& s : sounds)
        if (s["channel"] == "bg" && s["frame"] < exit) bg.push_back(s);
    ASSERT_GE(bg.size(), 3u);
    EXPECT_EQ(bg.front()["action"], "play");
    EXPECT_EQ(bg.front()["id"], "BGM");
    EXPECT_EQ(bg.front()["frame"], run->frameOf("label", {{"label", "start"}}));
    auto& stop = bg[bg.size() - 2];
    auto& restart = bg.back();
    EXPECT_EQ(stop["action"], "stop");
    EXPECT_EQ(restart["action"], "play");
    EXPECT_EQ(restart["startMs"], 0.0);
}

TEST_F(ShellLoop, EveryPressClicks) {
    auto clicks = 0;
    for (auto& s : run->of("sound")) clicks += s["action"] == "play" && s["id"] == "ClickSound";
    EXPECT_EQ(clicks, 4);  // play, then a step button for each of the three steps
}

TEST_F(ShellLoop, EveryScreenWasShot) {
    for (auto name : {"01_preloader_wait", "02_preloader_bar", "03_start", "04_game2_menu", "05_foam_start",
                      "06_foam_done", "07_rinse_done", "08_dry_done"}) {
        auto path = run->folder / "shots" / (std::string(name) + ".png");
        EXPECT_TRUE(fs::exists(path)) << path;
        EXPECT_GT(fs::file_size(path), 10000u) << path;
    }
}
