/*
 * Plays sounds through a library whose backend is a tracing one wrapped around a recorder. The
 * library finds the file for an id, limits the settings to their ranges and passes the play on;
 * the tracing backend writes a "sound" line and hands the call to the recorder. Tests can
 * therefore compare what was traced with what got through. The state kept for each channel, its
 * current sound and volume, shows in the lines for stop and volume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "TempFolder.h"
#include "TraceCapture.h"
#include "engine/services/SoundLibrary.h"
#include "engine/services/TracedSoundBackend.h"
#include "engine/util/Log.h"

using namespace engine;
using nlohmann::json;

namespace {

// Records what reaches the backend behind the traced one.
class RecordingBackend : public SoundBackend {
public:
    // The library owns this backend, so the records are kept in vectors of the test, where they
    // can be read directly.
    explicit RecordingBackend(std::vector<std::string>& calls, std::vector<SoundPlay>& plays)
        : calls_(calls), plays_(plays) {}
    void play(const SoundPlay& sound) override {
        plays_.push_back(sound);
        calls_.push_back("play " + sound.channel);
    }
    void stop(const std::string& channel) override { calls_.push_back("stop " + channel); }
    void setVolume(const std::string& channel, double volume) override {
        calls_.push_back("volume " + channel + " " + std::to_string(volume));
    }
    void stopAll() override { calls_.push_back("stopAll"); }

private:
    std::vector<std::string>& calls_;
    std::vector<SoundPlay>& plays_;
};

// Builds the line that a trace entry must equal once withoutPlayDetails has removed its start and
// count.
json line(const char* action, const char* channel, const char* id, double volume) {
    return {{"action", action}, {"channel", channel}, {"id", id}, {"volume", volume}};
}

// The sound lines without where each play starts and how often it repeats.
std::vector<json> withoutPlayDetails(std::vector<json> lines) {
    // Works on its own copy of the lines. Erasing a key that is absent, as in lines for other
    // actions, does nothing.
    for (auto& l : lines) {
        l.erase("startMs");
        l.erase("count");
    }
    return lines;
}

class SoundLibraryTest : public ::testing::Test {
protected:
    SoundLibraryTest() {
        // BGM exists in both formats to show which is preferred. The files hold no real audio, as
        // nothing here decodes them. They are written after the library was built, so it has to
        // look for them later, when a sound is asked for.
        for (const char* name : {"BGM.ogg", "BGM.wav", "ClickSound.wav", "PaoPaoSound.ogg"})
            std::ofstream(temp.path() / name) << "sound";
    }

    TempFolder temp;
    TraceCapture trace;
    LogCapture log;
    // Both lists must be declared before the library, whose backend keeps references to them; they
    // are then also destroyed after it.
    std::vector<std::string> calls;
    std::vector<SoundPlay> plays;
    SoundLibrary library{temp.path(), std::make_unique<TracedSoundBackend>(std::make_unique<RecordingBackend>(calls, plays))};
};

TEST_F(SoundLibraryTest, PlayFindsTheFileAndPassesTheSettingsOn) {
    library.play("bg", "BGM", 0, 1000);
    library.play("games", "PaoPaoSound", 250, 1000000, 0.5);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, temp.path() / "BGM.ogg");  // OGG before WAV
    EXPECT_EQ(plays[0].count, 1000);
    EXPECT_EQ(plays[1].file, temp.path() / "PaoPaoSound.ogg");
    EXPECT_EQ(plays[1].startMs, 250);
    EXPECT_EQ(plays[1].count, 1000000);
    EXPECT_EQ(withoutPlayDetails(trace.fieldsOf("sound")),
              (std::vector<json>{line("play", "bg", "BGM", 1), line("play", "games", "PaoPaoSound", 0.5)}));
    EXPECT_EQ(trace.fieldsOf("sound")[1]["startMs"], 250.0);
    EXPECT_EQ(trace.fieldsOf("sound")[1]["count"], 1000000);
}

TEST_F(SoundLibraryTest, OutOfRangeSettingsAreClamped) {
    // Each row gives a start, a count and a volume, then what must arrive. A start of -50 becomes
    // 0, a count of -3 becomes 1 and a volume of 1.5 becomes 1. A volume that is not a number
    // becomes 0: comparisons with it are false, so a plain clamp would let it through.
    const struct {
        double startMs;
        int count;
        double volume;
        double wantStart;
        int wantCount;
        double wantVolume;
    } cases[] = {
        {0, 0, 1, 0, 1, 1},       // a count of 0 plays once
        {-50, -3, 1.5, 0, 1, 1},
        {10, 2, -0.2, 10, 2, 0},
        {0, 1, std::nan(""), 0, 1, 0},
    };
    for (const auto& c : cases) library.play("games", "ClickSound", c.startMs, c.count, c.volume);
    ASSERT_EQ(plays.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plays[i].startMs, cases[i].wantStart);
        EXPECT_EQ(plays[i].count, cases[i].wantCount);
        EXPECT_EQ(plays[i].volume, cases[i].wantVolume);
    }
    library.setVolume("games", 7);
    // A volume of 7 is limited to 1 here as well; std::to_string prints six decimals.
    EXPECT_EQ(calls.back(), "volume games 1.000000");
}

TEST_F(SoundLibraryTest, AMissingSoundIsLoggedOnceAndPlaysAsSilence) {
    library.play("games", "WorkDoneSound");
    library.play("games", "WorkDoneSound");
    int reports = 0;
    // The comparison adds 1 for a line that names the sound and 0 for the others.
    for (const auto& l : log.lines()) reports += l.find("\"WorkDoneSound\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
    ASSERT_EQ(plays.size(), 2u);
    // The second play still reaches the backend, with an empty file, and its trace line looks like
    // that of any other sound.
    EXPECT_TRUE(plays[1].file.empty());
    EXPECT_EQ(withoutPlayDetails(trace.fieldsOf("sound")).back(), line("play", "games", "WorkDoneSound", 1));
}

TEST_F(SoundLibraryTest, AnIdIsNeverAPath) {
    // The file really exists outside the folder, so an empty answer means that the id was refused
    // and not that nothing was found.
    std::ofstream(temp.path().parent_path() / "outside.wav") << "sound";
    for (const char* id : {"../outside", "", ".", "sub/ClickSound"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(library.fileOf(id).empty());
    }
    // It lies beside the temporary folder, so it has to be removed by hand.
    std::filesystem::remove(temp.path().parent_path() / "outside.wav");
}

TEST_F(SoundLibraryTest, StopAndVolumeNameTheSoundOnTheChannel) {
    library.play("games", "ClickSound", 0, 1, 0.8);
    library.setVolume("games", 0.25);
    library.stop("games");
    library.stop("games");
    // The first stop still names the sound. After it the channel has none, so the second stop has
    // an empty id, but the volume of 0.25 stays.
    EXPECT_EQ(withoutPlayDetails(trace.fieldsOf("sound")), (std::vector<json>{line("play", "games", "ClickSound", 0.8),
                                                    line("volume", "games", "ClickSound", 0.25),
                                                    line("stop", "games", "ClickSound", 0.25),
                                                    line("stop", "games", "", 0.25)}));
    EXPECT_EQ(calls, (std::vector<std::string>{"play games", "volume games 0.250000", "stop games", "stop games"}));
}

TEST_F(SoundLibraryTest, StopAllStopsEveryChannelUsedSoFar) {
    library.play("bg", "BGM", 0, 1000);
    library.play("games", "ClickSound");
    trace.clear();
    library.stopAll();
    // One stop line for each channel with the sound it was playing, although the inner backend
    // gets a single stopAll.
    EXPECT_EQ(trace.fieldsOf("sound"), (std::vector<json>{line("stop", "bg", "BGM", 1), line("stop", "games", "ClickSound", 1)}));
    EXPECT_EQ(calls.back(), "stopAll");
}

TEST(TracedSoundBackend, WorksWithoutAnInnerBackend) {
    TraceCapture trace;
    // With nothing to pass calls on to, the backend still keeps its channels and writes the same
    // lines.
    TracedSoundBackend silent;
    silent.play({"games", "GoodSound", "", 0, 1, 1});
    silent.stopAll();
    EXPECT_EQ(withoutPlayDetails(trace.fieldsOf("sound")), (std::vector<json>{line("play", "games", "GoodSound", 1), line("stop", "games", "GoodSound", 1)}));
}

}  // namespace
