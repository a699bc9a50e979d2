#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/services/Folder.h"

namespace engine {
class Folders;
class Raster;
}  // namespace engine

namespace game::orvalo {

// Where one cache folder lives, decided once: in the documents folder when an empty
// "support.tss" can be written there (the probe file stays), else in the application storage
// folder. Texts are length-prefixed (PrefixedTextFile); pictures are plain files. Failures never throw.
class CachePlace {
public:
    static constexpr const char* PROBE_FILE = "support.tss";

    explicit CachePlace(std::string folderName);
    // A folder placed by another cache's answer (a sub-folder of it), without probing.
    CachePlace(std::string folderName, bool externalWrite) : folderName_(std::move(folderName)), external_(externalWrite) {}

    bool externalWrite() const { return external_; }
    engine::Folder folder() const { return external_ ? engine::Folder::Documents : engine::Folder::App; }
    // folder name + "/" + relative
    std::string resolve(const std::string& relative) const;

    bool saveText(const std::string& relative, const std::string& text) const;
    // "" for a missing file; nothing for one that is not a length-prefixed text.
    std::optional<std::string> loadText(const std::string& relative) const;
    bool saveBytes(const std::string& relative, const std::string& bytes) const;
    // Nothing when the file is missing or empty.
    std::optional<std::string> loadBytes(const std::string& relative) const;
    // The file decoded as a picture (PNG or JPEG within the size limits), or nothing.
    std::unique_ptr<engine::Raster> loadPicture(const std::string& relative) const;

    // Probes `folderName` in the documents folder.
    static bool probe(const engine::Folders& folders, const std::string& folderName);

private:
    std::string folderName_;
    bool external_;
};

}  // namespace game::orvalo
