#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/services/SoundBackend.h"

namespace engine {

// The game's sounds by id ("BGM", "ClickSound", ...): the file <folder>/<id>.ogg, else
// <folder>/<id>.wav. Plays them on named channels through a backend. A missing sound is logged
// once and plays as silence (the channel still gives up what it played).
class SoundLibrary {
public:
    SoundLibrary(std::filesystem::path folder, std::unique_ptr<SoundBackend> backend);

    // Plays `id` from `startMs`, `count` times back to back (0 and 1: once), at `volume` (0..1).
    void play(const std::string& channel, const std::string& id, double startMs = 0, int count = 1,
              double volume = 1);
    void stop(const std::string& channel);
    void setVolume(const std::string& channel, double volume);
    void stopAll();

    // The sound's file; empty when there is none.
    const std::filesystem::path& fileOf(const std::string& id);

private:
    std::filesystem::path findFile(const std::string& id) const;

    std::filesystem::path folder_;
    std::unique_ptr<SoundBackend> backend_;
    std::map<std::string, std::filesystem::path> files_;  // looked up once per id
};

}  // namespace engine
