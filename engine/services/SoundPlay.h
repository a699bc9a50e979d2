#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One sound to start on a channel, as the sound library hands it to its backend.
struct SoundPlay {
    std::string channel;          // "bg" (music), "games" (effects), ...
    std::string id;               // "BGM", "ClickSound", ...
    std::filesystem::path file;   // empty when the sound is missing: the channel plays silence
    double startMs = 0;           // offset into the sound, also where each repeat starts
    int count = 1;                // times played back to back, at least 1
    double volume = 1;            // 0..1
};

}  // namespace engine
