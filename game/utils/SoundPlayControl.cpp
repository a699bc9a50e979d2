/*
 * Keeps a per-run record of which sound each of the two channels holds and drives the sound
 * library by it. A new sound goes through stopSoundMethod first, which stops the channel only if a
 * name is recorded for it. The volume calls reach the library only while an effect is recorded.
 */
#include "game/utils/SoundPlayControl.h"

#include <algorithm>

#include "engine/services/Services.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"

namespace game {

namespace {
engine::SoundLibrary& sounds() { return Platform::services().sound(); }

// What the two channels hold and the effects volume, for the run (a launch starts with both on).
struct Channels {
    double gameMute = 1;
    std::string music;
    std::string effect;
};
Channels& channels() { return GameContext::current().single<Channels>(); }
}  // namespace

double SoundPlayControl::gameMute() { return channels().gameMute; }
const std::string& SoundPlayControl::music() { return channels().music; }
const std::string& SoundPlayControl::effect() { return channels().effect; }

void SoundPlayControl::playSoundMethod(const std::string& type, const std::string& soundName, int count,
                                       double startTime) {
    // Checked before any stop, so an empty name leaves the current sound playing.
    if (soundName.empty()) return;
    if (type == BG) {
        stopSoundMethod(BG);
        sounds().play(BG, soundName, startTime, MUSIC_LOOPS, 1);
        channels().music = soundName;
    } else if (type == GAMES) {
        stopSoundMethod(GAMES);
        sounds().play(GAMES, soundName, startTime, count, channels().gameMute);
        channels().effect = soundName;
    }
}

void SoundPlayControl::stopSoundMethod(const std::string& type) {
    if (type == BG && !channels().music.empty()) {
        sounds().stop(BG);
        channels().music.clear();
    } else if (type == GAMES && !channels().effect.empty()) {
        sounds().stop(GAMES);
        channels().effect.clear();
    }
}

void SoundPlayControl::gamesJYMute(double volume) {
    // The clamped value is kept even with no effect held: 1.7 is stored as 1, and the next effect
    // starts at it.
    channels().gameMute = std::clamp(volume, 0.0, 1.0);
    if (!channels().effect.empty()) sounds().setVolume(GAMES, channels().gameMute);
}

void SoundPlayControl::gamesMute(double volume) {
    if (channels().gameMute == 0) return;
    // The volume is not stored, so the next effect starts at gameMute again.
    if (!channels().effect.empty()) sounds().setVolume(GAMES, std::clamp(volume, 0.0, 1.0));
}

void SoundPlayControl::stopAll() {
    sounds().stopAll();
    channels().music.clear();
    channels().effect.clear();
}

}  // namespace game
