#include "game/utils/SoundPlayControl.h"

#include <algorithm>

#include "engine/services/Services.h"
#include "game/app/Platform.h"

namespace game {

double SoundPlayControl::gameMute = 1;
std::string SoundPlayControl::music_;
std::string SoundPlayControl::effect_;

namespace {
engine::SoundLibrary& sounds() { return Platform::services().sound(); }
}  // namespace

void SoundPlayControl::playSoundMethod(const std::string& type, const std::string& soundName, int count,
                                       double startTime) {
    if (soundName.empty()) return;
    if (type == BG) {
        stopSoundMethod(BG);
        sounds().play(BG, soundName, startTime, MUSIC_LOOPS, 1);
        music_ = soundName;
    } else if (type == GAMES) {
        stopSoundMethod(GAMES);
        sounds().play(GAMES, soundName, startTime, count, gameMute);
        effect_ = soundName;
    }
}

void SoundPlayControl::stopSoundMethod(const std::string& type) {
    if (type == BG && !music_.empty()) {
        sounds().stop(BG);
        music_.clear();
    } else if (type == GAMES && !effect_.empty()) {
        sounds().stop(GAMES);
        effect_.clear();
    }
}

void SoundPlayControl::gamesJYMute(double volume) {
    gameMute = std::clamp(volume, 0.0, 1.0);
    if (!effect_.empty()) sounds().setVolume(GAMES, gameMute);
}

void SoundPlayControl::gamesMute(double volume) {
    if (gameMute == 0) return;
    if (!effect_.empty()) sounds().setVolume(GAMES, std::clamp(volume, 0.0, 1.0));
}

void SoundPlayControl::stopAll() {
    sounds().stopAll();
    music_.clear();
    effect_.clear();
}

void SoundPlayControl::reset() {
    gameMute = 1;
    music_.clear();
    effect_.clear();
}

}  // namespace game
