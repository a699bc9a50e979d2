/*
 * Plays sounds through SDL2_mixer, giving each channel name its own mixer channel index in order
 * of first use. play halts the channel, takes the decoded sound from the cache, cuts a tail from
 * it for a late start and plays the result. The cache owns whole sounds until destruction; a tail
 * belongs to its channel and borrows the whole sound's samples. The constructor settles open_,
 * without which the public calls do nothing.
 */
#include "engine/services/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/util/Log.h"

namespace engine {

SdlMixerBackend::SdlMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write(std::string("[Sound] no audio: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::write(std::string("[Sound] cannot open the audio device: ") + Mix_GetError());
        // Undone here because the destructor returns at once while open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    // Playback stops first, then tails go, then the whole sounds whose samples the tails point
    // into, and the device closes last.
    Mix_HaltChannel(-1);
    for (auto& [name, state] : channels_) halt(state);
    for (auto& [file, whole] : chunks_)
        if (whole) Mix_FreeChunk(whole);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlMixerBackend::Channel& SdlMixerBackend::channel(const std::string& name) {
    auto it = channels_.find(name);
    if (it != channels_.end()) return it->second;
    int index = int(channels_.size());
    // Passing -1 only asks for the current count. With 8 mixer channels, the ninth name gets index
    // 8 and raises the count to 9.
    if (Mix_AllocateChannels(-1) <= index) Mix_AllocateChannels(index + 1);
    return channels_.emplace(name, Channel{index}).first->second;
}

Mix_Chunk* SdlMixerBackend::chunk(const std::filesystem::path& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* whole = Mix_LoadWAV(file.c_str());
    if (!whole) Log::write("[Sound] cannot decode " + file.string() + ": " + Mix_GetError());
    // A null is cached too, so a file that cannot be decoded is tried and logged once.
    return chunks_[file] = whole;
}

Mix_Chunk* SdlMixerBackend::tailFrom(Mix_Chunk* whole, double startMs) const {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Uint32 frameBytes = Uint32(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    // Rounded down to a whole frame so that the channels stay aligned. At 44100 Hz in 16-bit
    // stereo a frame is 4 bytes, so 500 ms is frame 22050, byte 88200.
    double frames = std::floor(startMs * frequency / 1000.0);
    if (frameBytes == 0 || !(frames < double(whole->alen / frameBytes))) return nullptr;
    Uint32 offset = Uint32(frames) * frameBytes;
    // Shares the decoded samples of the whole sound; freeing it leaves them alone.
    return Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
}

void SdlMixerBackend::halt(Channel& state) {
    Mix_HaltChannel(state.index);
    if (state.tail) Mix_FreeChunk(state.tail);
    state.tail = nullptr;
}

void SdlMixerBackend::play(const SoundPlay& sound) {
    if (!open_) return;
    auto& state = channel(sound.channel);
    halt(state);
    Mix_Chunk* whole = sound.file.empty() ? nullptr : chunk(sound.file);
    if (!whole) return;  // silence
    Mix_Chunk* playing = whole;
    if (sound.startMs > 0) {
        state.tail = tailFrom(whole, sound.startMs);
        if (!state.tail) return;  // started past its end
        playing = state.tail;
    }
    Mix_Volume(state.index, int(std::lround(sound.volume * MIX_MAX_VOLUME)));
    // SDL_mixer takes the number of extra repeats: a count of 1 passes 0, a count of 3 passes 2.
    if (Mix_PlayChannel(state.index, playing, sound.count - 1) < 0)
        Log::write("[Sound] cannot play " + sound.id + ": " + Mix_GetError());
}

void SdlMixerBackend::stop(const std::string& name) {
    if (open_) halt(channel(name));
}

void SdlMixerBackend::setVolume(const std::string& name, double volume) {
    if (open_) Mix_Volume(channel(name).index, int(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::stopAll() {
    if (!open_) return;
    for (auto& [name, state] : channels_) halt(state);
}

}  // namespace engine
