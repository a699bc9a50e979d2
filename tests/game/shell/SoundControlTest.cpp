/*
 * Calls SoundPlayControl directly, with effects on the "games" channel and music on "bg", and
 * checks the traced lines for what was played, stopped or changed in volume. A channel holds one
 * sound, so starting another first stops the one before.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/utils/SoundPlayControl.h"

using game::SoundPlayControl;

class SoundControl : public GameFixture {};

TEST_F(SoundControl, ChannelsHoldOneSoundAndEffectsStartAtGameMute) {
    // So many repeats that the sound is still looping when the next one replaces it.
    SoundPlayControl::playSoundMethod("games", "PaoPaoSound", 1000000);
    SoundPlayControl::gamesJYMute(0);  // effects toggle off
    SoundPlayControl::playSoundMethod("games", "ClickSound", 1);
    auto plays = traced("sound");
    ASSERT_FALSE(plays.empty());
    auto last = plays.back();
    EXPECT_EQ(last["id"], "ClickSound");
    EXPECT_EQ(last["volume"], 0.0);  // silent, but it still replaced the loop
    // The "volume" line comes from the effects toggle, which also reaches the loop already
    // playing.
    EXPECT_EQ(soundLog(), (std::vector<std::string>{"play PaoPaoSound on games", "volume PaoPaoSound on games",
                                                    "stop PaoPaoSound on games", "play ClickSound on games"}));
    EXPECT_EQ(SoundPlayControl::effect(), "ClickSound");
}

TEST_F(SoundControl, GamesMuteLeavesEffectsOffSilentAndKeepsGameMute) {
    SoundPlayControl::playSoundMethod("games", "mocaSound", 1000000);
    SoundPlayControl::gamesMute(0);
    SoundPlayControl::gamesMute(1);
    EXPECT_EQ(traced("sound").back()["volume"], 1.0);
    EXPECT_DOUBLE_EQ(SoundPlayControl::gameMute(), 1);
    SoundPlayControl::gamesJYMute(0);
    // Empties the trace, so that the check below sees nothing but the effect of the next call.
    lines.clear();
    SoundPlayControl::gamesMute(1);  // effects are off: nothing changes
    EXPECT_TRUE(traced("sound").empty());
    SoundPlayControl::gamesJYMute(7);  // clamped
    EXPECT_DOUBLE_EQ(SoundPlayControl::gameMute(), 1);
}

TEST_F(SoundControl, MusicRestartsFromItsBeginningAndLoops) {
    // Asks for 3 plays from 500 ms; the second call names no start, and its trace must show 0, not
    // a leftover 500.
    SoundPlayControl::playSoundMethod("bg", "BGM", 3, 500);
    SoundPlayControl::playSoundMethod("bg", "BGM");
    auto plays = traced("sound");
    EXPECT_EQ(soundLog(), (std::vector<std::string>{"play BGM on bg", "stop BGM on bg", "play BGM on bg"}));
    EXPECT_EQ(plays.front()["count"], SoundPlayControl::MUSIC_LOOPS);  // the count argument is not used for music
    EXPECT_EQ(plays.back()["startMs"], 0.0);
}

TEST_F(SoundControl, AnAbsentSoundLeavesTheChannelPlaying) {
    SoundPlayControl::playSoundMethod("games", "XiFaSound", 1000000);
    SoundPlayControl::playSoundMethod("games", "");
    EXPECT_EQ(SoundPlayControl::effect(), "XiFaSound");
    EXPECT_EQ(soundLog(), (std::vector<std::string>{"play XiFaSound on games"}));
    SoundPlayControl::playSoundMethod("games", "WorkDoneSound", 1);  // the step's end cuts the loop
    // The log now reads play, stop, play, so the stop of the loop stands at index 1.
    EXPECT_EQ(soundLog().back(), "play WorkDoneSound on games");
    EXPECT_EQ(soundLog()[1], "stop XiFaSound on games");
}
