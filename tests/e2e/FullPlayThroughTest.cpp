#include <gtest/gtest.h>

#include "PictureFacts.h"
#include "PlayThrough.h"

namespace fs = std::filesystem;

namespace {

int plays(const PlayThrough& run, const std::string& id) {
    int n = 0;
    for (auto& s : run.of("sound")) n += s["action"] == "play" && s["id"] == id;
    return n;
}

fs::path shot(const PlayThrough& run, const std::string& name) { return run.folder / "shots" / (name + ".png"); }

void expectWholeLoop(const PlayThrough& run) {
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The second replay tap during the fade leads nowhere: the start screen comes once.
    EXPECT_EQ(run.labels(), (std::vector<std::string>{"start", "game2", "game3", "game4", "show", "start"}));
}

// The saved picture: one baseline JPEG of the stage's top-left 700 x 550 at quality 80, showing
// what the screen showed there.
void expectSavedPicture(const PlayThrough& run, const fs::path& path) {
    std::string bytes = readFile(path);
    JpegFacts jpeg = JpegFacts::read(bytes);
    ASSERT_TRUE(jpeg.isJpeg) << path;
    EXPECT_TRUE(jpeg.baseline);
    EXPECT_EQ(jpeg.width, 700);
    EXPECT_EQ(jpeg.height, 550);
    EXPECT_EQ(jpeg.quality, 80);
    double difference = meanDifferenceFromShot(bytes, readFile(shot(run, "show_saved")));
    EXPECT_GE(difference, 0);
    EXPECT_LT(difference, 4.0) << "the picture is not the stage area the player saw";
}

}  // namespace

// The whole loop, twice on one data folder: the second play starts fresh but keeps the first
// play's picture and stores. Each play takes a few seconds, so the checks share the runs.
TEST(FullPlay, TheWholeLoopIsPlayedSavedPrintedAndReplayedAndASecondPlayStartsFresh) {
    fs::path data = fs::temp_directory_path() / ("glintora-e2e-full-" + std::to_string(getpid()));
    fs::remove_all(data);
    PlayThrough run = PlayThrough::run("full_play.txt", {}, data);
    expectWholeLoop(run);

    // Eleven care steps end with the chime (the spa is only watched); eight callus spots chime on
    // their own, and each of the ten nails is cut once.
    EXPECT_EQ(plays(run, "WorkDoneSound"), 11);
    EXPECT_EQ(plays(run, "GoodSound"), 8);
    EXPECT_EQ(plays(run, "CutSound"), 10);
    for (auto loop : {"PaoPaoSound", "ChongShuiSound", "mocaSound", "XiFaSound"}) EXPECT_GE(plays(run, loop), 1) << loop;
    long long lastChime = 0;
    for (auto& s : run.of("sound"))
        if (s["action"] == "play" && s["id"] == "WorkDoneSound") lastChime = s["frame"];
    EXPECT_LT(lastChime, run.frameOf("label", {{"label", "game3"}}));

    // Two interstitials: one after the play button, one after the badge tap that ends the curtain
    // (the nail art is already under it), each closed by the script.
    std::vector<long long> adverts;
    for (auto& a : run.of("ad"))
        if (a["event"] == "shown") adverts.push_back(a["frame"]);
    ASSERT_EQ(adverts.size(), 2u);
    EXPECT_LT(adverts[0], run.frameOf("label", {{"label", "game2"}}));
    EXPECT_GT(adverts[1], run.frameOf("label", {{"label", "game3"}}));
    EXPECT_LT(adverts[1], run.frameOf("label", {{"label", "game4"}}));

    auto saved = run.of("saved");
    ASSERT_EQ(saved.size(), 1u);
    fs::path firstPicture = saved[0]["path"].get<std::string>();
    EXPECT_EQ(firstPicture.filename(), "glintora .jpg");
    expectSavedPicture(run, firstPicture);

    auto printed = run.of("printed");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0]["pages"], 1);
    EXPECT_EQ(pdfPageCount(readFile(printed[0]["path"].get<std::string>())), 1);

    for (auto name : {"care_04_callus_done", "care_05_cut_done", "care_08_spa", "care_13_curtain", "game3",
                      "game3_painted", "game3_sticker_turned", "game3_zoomed", "game4_jewels", "show", "start_again"})
        EXPECT_TRUE(fs::exists(shot(run, name))) << name;

    // A second start may ask for a rating (its own test answers it); this one plays on without.
    PlayThrough again = PlayThrough::run("full_play.txt", {"--set", "device.rater.supported=false"}, data);
    expectWholeLoop(again);
    // Nothing of the first design is carried over: the nail-art screen opens exactly as before.
    EXPECT_EQ(readFile(shot(again, "game3")), readFile(shot(run, "game3")));
    // The first picture is kept; the second is saved beside it.
    auto savedAgain = again.of("saved");
    ASSERT_EQ(savedAgain.size(), 1u);
    fs::path secondPicture = savedAgain[0]["path"].get<std::string>();
    EXPECT_NE(secondPicture, firstPicture);
    EXPECT_TRUE(fs::exists(firstPicture));
    expectSavedPicture(again, secondPicture);

    fs::remove_all(run.folder);
    fs::remove_all(again.folder);
    fs::remove_all(data);
}
