/*
 * Covers two dialogs by playing scripts and reading the trace afterwards: the leave dialog with
 * its resume panel, and the rating prompt. The leave tests share one run and tie the music's plays
 * and stops to the frames of log lines and of the exit. The rating test instead makes five starts
 * in a fixed order on one data folder, each with its own value for today's date, because what a
 * start shows depends on the answers and dates of those before it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayThrough.h"

namespace fs = std::filesystem;

namespace {

// Compares the whole line, so leading tags such as "[RateBox]" and the closing punctuation have to
// be given too.
bool logged(const PlayThrough& run, const std::string& line) {
    auto logs = run.of("log");
    return std::any_of(logs.begin(), logs.end(), [&](const nlohmann::json& l) { return l["line"] == line; });
}

// The frames of the music's plays and stops.
std::vector<std::pair<long long, std::string>> music(const PlayThrough& run) {
    // Keeps the order of the trace, which lets a test step from a stop to the entry right after
    // it.
    std::vector<std::pair<long long, std::string>> out;
    for (auto& s : run.of("sound"))
        if (s["channel"] == "bg" && s["id"] == "BGM") out.emplace_back(s["frame"], s["action"]);
    return out;
}

}  // namespace

class LeaveDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { run = new PlayThrough(PlayThrough::run("leave_dialog.txt")); }
    static void TearDownTestSuite() {
        fs::remove_all(run->folder);
        delete run;
    }
    static PlayThrough* run;
};

PlayThrough* LeaveDialog::run = nullptr;

TEST_F(LeaveDialog, ATripToTheBackgroundPausesBehindTheResumePanelWithTheSoundOffUntilTapped) {
    ASSERT_EQ(run->exitCode, 0) << run->stderrText;
    long long away = run->frameOf("log", {{"line", "[LEAVEUI] displayResumeUIonResumeUI"}});
    long long back = run->frameOf("log", {{"line", "onActivate"}});
    ASSERT_GT(away, 0);
    ASSERT_GT(back, away);
    auto bgm = music(*run);
    // Frame and action must both match: a stop even one frame after the log line does not count.
    auto stop = std::find(bgm.begin(), bgm.end(), std::pair<long long, std::string>{away, "stop"});
    ASSERT_NE(stop, bgm.end()) << "the music stops as the application goes";
    // The stop may be the last entry, and the next lines read the one after it.
    ASSERT_NE(stop + 1, bgm.end());
    EXPECT_EQ((stop + 1)->second, "play");
    EXPECT_GT((stop + 1)->first, back + 10) << "and comes back only with the tap, well after the return";
    EXPECT_TRUE(fs::exists(run->folder / "shots" / "resume_panel.png"));
}

TEST_F(LeaveDialog, BackThenNoPlaysOnAndBackThenYesExits) {
    EXPECT_EQ(run->labels(), (std::vector<std::string>{"start", "game2"})) << "after no, the play button still works";
    auto exits = run->of("exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0]["reason"], "game") << "yes exits; back itself never does";
    auto bgm = music(*run);
    ASSERT_FALSE(bgm.empty());
    // As the last entry, this also shows that no music starts again after the exit.
    EXPECT_EQ(bgm.back(), (std::pair<long long, std::string>{exits[0]["frame"], "stop"})) << "exit switches the sound off";
}

// Runs that share one data folder, as the device keeps the rater's store between starts.
class RatingAcrossRuns : public ::testing::Test {
protected:
    // Runs after a failed assertion or a skip as well, so the folders of the starts made so far
    // are removed either way.
    void TearDown() override {
        for (auto& r : runs) fs::remove_all(r.folder);
        fs::remove_all(data);
    }
    // The reference points into the vector, and the next call may move its elements. Finish the
    // checks on one start before playing the next, as the test below does.
    const PlayThrough& play(const std::string& script, const std::string& today) {
        runs.push_back(PlayThrough::run(script, {"--set", "device.rater.today=" + today}, data));
        return runs.back();
    }
    fs::path data = fs::temp_directory_path() / ("glintora-e2e-rating-" + std::to_string(getpid()));
    std::vector<PlayThrough> runs;
};

TEST_F(RatingAcrossRuns, ComesOnTheStartScreenAfterEnoughPlaysLaterBringsItBackNeverNot) {
    const PlayThrough& first = play("start_screen.txt", "2026-12-25");
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    if (!logged(first, "[rating] android enabled"))
        GTEST_SKIP() << "the ad manager reports no adverts in this build, so the game makes no rating prompt";
    EXPECT_TRUE(first.of("rater").empty()) << "one launch is not enough";

    const PlayThrough& second = play("rating_later.txt", "2026-12-25");
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    // The prompt opens in the same frame in which the start screen's label is reached.
    EXPECT_EQ(second.frameOf("rater", {{"event", "dialog"}}), second.frameOf("label", {{"label", "start"}}));
    EXPECT_TRUE(logged(second, "[RateBox] user declined to rate."));

    const PlayThrough& sameDay = play("start_screen.txt", "2026-12-25");
    EXPECT_TRUE(sameDay.of("rater").empty()) << "later waits a day";

    // One day after "later" the prompt is back, and this time the script answers "never".
    const PlayThrough& nextDay = play("rating_never.txt", "2026-12-26");
    ASSERT_EQ(nextDay.exitCode, 0) << nextDay.stderrText;
    EXPECT_TRUE(logged(nextDay, "[RateBox] user will never rate!"));

    // Seven days after "never", well past the one day that brought the prompt back after "later",
    // so its absence comes from the answer and not from the wait.
    const PlayThrough& weekLater = play("start_screen.txt", "2027-01-02");
    EXPECT_TRUE(weekLater.of("rater").empty()) << "never means never";
}
