#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/ext/Extensions.h"
#include "engine/services/Device.h"
#include "engine/services/Folders.h"
#include "engine/services/HttpClient.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/NetworkMonitor.h"
#include "engine/services/PrintJob.h"
#include "engine/services/PrintQueue.h"
#include "engine/services/SaveFile.h"
#include "engine/services/SoundLibrary.h"
#include "engine/services/Storage.h"

namespace engine {

// One of each platform service, wired from the run's options: the folders under the data root
// (documents writable as the device says), the stores in app/stores.sqlite, sound through SDL2_mixer
// or silently, both traced.
class Services {
public:
    struct Options {
        std::filesystem::path dataDir;
        std::filesystem::path soundsDir;
        nlohmann::json device = nlohmann::json::object();  // the settings' `device` profile
        bool audio = false;  // true: play through the audio device (window host)
        HttpClient::Options http;
        std::map<Folder, std::filesystem::path> placedFolders;  // folders kept outside dataDir
    };

    explicit Services(const Options& options);

    Device& device() { return device_; }
    Folders& folders() { return folders_; }
    Storage& storage() { return storage_; }
    HttpClient& http() { return http_; }
    NetworkMonitor& network() { return network_; }
    SoundLibrary& sound() { return sound_; }
    const SaveFile& saveFile() const { return saveFile_; }
    // Store and web links (traced as `link`).
    LinkOpener& links() { return links_; }
    // The platform's native extensions (simulated here), provided by the executable.
    Extensions& extensions() { return extensions_; }
    // A print job on the device's printer, sent through prints().
    std::unique_ptr<PrintJob> newPrintJob(PrintJob::Options options = {});
    // Print jobs being built; the host polls it every tick.
    PrintQueue& prints() { return prints_; }
    // Expires when these services go, so that whoever holds on to them can tell.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

private:
    Device device_;
    Folders folders_;
    Storage storage_;
    HttpClient http_;
    NetworkMonitor network_;
    SoundLibrary sound_;
    SaveFile saveFile_;
    LinkOpener links_;
    Extensions extensions_;
    PrintQueue prints_;  // after the folders it writes to, so that it finishes its jobs first
    std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
};

}  // namespace engine
