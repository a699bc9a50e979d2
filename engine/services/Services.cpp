/*
 * Builds the run's services from its options. Members are initialized in the order the class
 * declares them, and this relies on it: the folders ask the device, and the storage asks the
 * folders for its path.
 */
#include "engine/services/Services.h"

#include "engine/services/SdlMixerBackend.h"
#include "engine/services/TracedSoundBackend.h"

namespace engine {

namespace {

std::unique_ptr<SoundBackend> soundBackend(bool audio) {
    return std::make_unique<TracedSoundBackend>(audio ? std::make_unique<SdlMixerBackend>() : nullptr);
}

}  // namespace

Services::Services(const Options& options)
    : device_(options.device),
      folders_({options.dataDir, device_.documentsWritable(), options.placedFolders, device_.freeDiskBytes()}),
      storage_(folders_.path(Folder::App) / Storage::DATABASE_NAME),
      http_(options.http),
      sound_(options.soundsDir, soundBackend(options.audio)),
      saveFile_(folders_) {}

std::unique_ptr<PrintJob> Services::newPrintJob(PrintJob::Options options) {
    // The device's printer replaces whatever printer the caller put in the options.
    options.printer = device_.printer();
    return std::make_unique<PrintJob>(folders_, std::move(options), &prints_);
}

}  // namespace engine
