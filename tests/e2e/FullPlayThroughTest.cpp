#include <gtest/gtest.h>

#include "PlayThrough.h"

namespace fs = std::filesystem;

namespace {

int plays(const PlayThrough& run, const std::string& id) {
    int n = 0;
    for (auto& s : run.of("sound")) n += s["action"] == "play" && s["id"] == id;
    return n;
}

}  // namespace

// One run, many checks: the whole play takes a few seconds, so it runs once.
TEST(FullPlay, TheHandCareStageIsPlayedStepByStepAndTheLoopComesBackToTheStart) {
    PlayThrough run = PlayThrough::run("full_play.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.labels(), (std::vector<std::string>{"start", "game2", "game3", "game4", "show", "start"}));

    // Eleven steps end with the chime (the spa is only watched); eight callus spots chime on their own,
    // and each of the ten nails is cut once.
    EXPECT_EQ(plays(run, "WorkDoneSound"), 11);
    EXPECT_EQ(plays(run, "GoodSound"), 8);
    EXPECT_EQ(plays(run, "CutSound"), 10);
    for (auto loop : {"PaoPaoSound", "ChongShuiSound", "mocaSound", "XiFaSound"}) EXPECT_GE(plays(run, loop), 1) << loop;

    // The curtain comes only after the last step's chime.
    long long lastChime = 0;
    for (auto& s : run.of("sound"))
        if (s["action"] == "play" && s["id"] == "WorkDoneSound") lastChime = s["frame"];
    EXPECT_LT(lastChime, run.frameOf("label", {{"label", "game3"}}));

    for (auto name : {"care_04_callus_done", "care_05_cut_done", "care_07_buffing_done", "care_08_spa",
                      "care_10_mask", "care_13_curtain", "game3", "show", "start_again"})
        EXPECT_TRUE(fs::exists(run.folder / "shots" / (std::string(name) + ".png"))) << name;
    fs::remove_all(run.folder);
}
