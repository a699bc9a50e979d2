#pragma once

#include <string>

#include "engine/services/SoundPlay.h"

namespace engine {

// What plays the sounds. A channel plays one sound at a time: play replaces what it played.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void play(const SoundPlay& sound) = 0;
    virtual void stop(const std::string& channel) = 0;
    virtual void setVolume(const std::string& channel, double volume) = 0;
    virtual void stopAll() = 0;
};

}  // namespace engine
