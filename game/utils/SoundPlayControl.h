#pragma once

#include <string>

namespace game {

// The one place the game plays sound through: channel "bg" for the music, "games" for effects.
// Each channel holds one sound; starting another on it stops the one before.
class SoundPlayControl {
public:
    static constexpr const char* BG = "bg";
    static constexpr const char* GAMES = "games";
    static constexpr int MUSIC_LOOPS = 1000;

    // Effects volume 0..1; 0 while the effects toggle is off. Every new effect starts at it.
    static double gameMute();

    // An empty sound name does nothing (what plays on the channel goes on). Music always loops
    // MUSIC_LOOPS times; effects play `count` times at gameMute.
    static void playSoundMethod(const std::string& type, const std::string& soundName, int count = 0,
                                double startTime = 0);
    static void stopSoundMethod(const std::string& type);
    // The effects toggle: stores the volume as gameMute and applies it to the effect playing now.
    static void gamesJYMute(double volume);
    // Silences or restores the effect playing now only; nothing while the effects are off.
    static void gamesMute(double volume);
    // Stops every sound that is playing.
    static void stopAll();

    // The sound each channel holds ("" when none).
    static const std::string& music();
    static const std::string& effect();
};

}  // namespace game
