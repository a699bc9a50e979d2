#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/services/SoundBackend.h"

struct Mix_Chunk;

namespace engine {

// Real audio through SDL2_mixer, for the window host. Opens the audio device when constructed;
// without one (logged) every call is silent. Each named channel is a mixer channel; sound files
// are decoded once and kept.
class SdlMixerBackend : public SoundBackend {
public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool open() const { return open_; }

    void play(const SoundPlay& sound) override;
    void stop(const std::string& channel) override;
    void setVolume(const std::string& channel, double volume) override;
    void stopAll() override;

private:
    struct Channel {
        int index;
        Mix_Chunk* tail = nullptr;  // the playing part of a sound started past its beginning
    };

    Channel& channel(const std::string& name);
    Mix_Chunk* chunk(const std::filesystem::path& file);
    Mix_Chunk* tailFrom(Mix_Chunk* whole, double startMs) const;
    void halt(Channel& channel);

    bool open_ = false;
    std::map<std::string, Channel> channels_;
    std::map<std::filesystem::path, Mix_Chunk*> chunks_;  // null: the file could not be decoded
};

}  // namespace engine
