/*
 * Turns sound ids into files and passes cleaned-up play requests to the backend. fileOf remembers
 * each lookup, found or not, and play brings the start, count and volume into range before handing
 * them on.
 */
#include "engine/services/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/util/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// std::clamp would let a NaN through, so it becomes silence first.
double unitVolume(double volume) { return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0); }

}  // namespace

SoundLibrary::SoundLibrary(fs::path folder, std::unique_ptr<SoundBackend> backend)
    : folder_(std::move(folder)), backend_(std::move(backend)) {}

fs::path SoundLibrary::findFile(const std::string& id) const {
    // An id is a plain name, never a path.
    if (id.empty() || id == "." || id == ".." || id.find('/') != std::string::npos) return {};
    // With an error code, an unreadable folder counts as no file instead of throwing.
    std::error_code ec;
    for (const char* extension : {".ogg", ".wav"}) {
        fs::path file = folder_ / (id + extension);
        if (fs::is_regular_file(file, ec)) return file;
    }
    return {};
}

const fs::path& SoundLibrary::fileOf(const std::string& id) {
    auto it = files_.find(id);
    if (it != files_.end()) return it->second;
    // An empty path is remembered as well, so a missing sound is searched for and logged once.
    auto& file = files_[id] = findFile(id);
    if (file.empty()) Log::write("[Sound] no sound file for \"" + id + "\" in " + folder_.string() + "; it plays as silence");
    return file;
}

void SoundLibrary::play(const std::string& channel, const std::string& id, double startMs, int count,
                        double volume) {
    // With 0.0 as the first argument, std::max also turns a NaN start into 0.
    backend_->play({channel, id, fileOf(id), std::max(0.0, startMs), std::max(1, count), unitVolume(volume)});
}

void SoundLibrary::stop(const std::string& channel) { backend_->stop(channel); }

void SoundLibrary::setVolume(const std::string& channel, double volume) {
    backend_->setVolume(channel, unitVolume(volume));
}

void SoundLibrary::stopAll() { backend_->stopAll(); }

}  // namespace engine
