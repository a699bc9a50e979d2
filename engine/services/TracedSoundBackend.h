#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/services/SoundBackend.h"

namespace engine {

// Traces every call as `sound` {action: "play"|"stop"|"volume", channel, id, volume} and passes it
// on to an inner backend, if any (none: the silent backend of headless runs and tests). A stop
// names the sound the channel held ("" for none); stopAll traces one stop per channel used so far.
class TracedSoundBackend : public SoundBackend {
public:
    explicit TracedSoundBackend(std::unique_ptr<SoundBackend> inner = nullptr);

    void play(const SoundPlay& sound) override;
    void stop(const std::string& channel) override;
    void setVolume(const std::string& channel, double volume) override;
    void stopAll() override;

private:
    struct Channel {
        std::string id;  // "" once stopped
        double volume = 1;
    };

    void trace(const char* action, const std::string& channel, const Channel& state) const;

    std::unique_ptr<SoundBackend> inner_;
    std::map<std::string, Channel> channels_;
};

}  // namespace engine
