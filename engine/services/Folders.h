#pragma once

#include <filesystem>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/services/Folder.h"

namespace engine {

// Whole-file access to the folders of a run, each under one data root unless placed elsewhere
// (a desktop keeps saved pictures in the user's own pictures folder). Paths are relative to a folder;
// one that would leave it (absolute, or with a ".." part) is refused and logged. Failures are
// reported by the return value and logged, never thrown. Bytes travel in std::string.
class Folders {
public:
    struct Options {
        std::filesystem::path root;
        // False: the documents folder refuses writes and deletes (a device without external write).
        bool documentsWritable = true;
        // Folders kept outside the root; the others are its subfolders app/, documents/, ...
        std::map<Folder, std::filesystem::path> placed;
        // A simulated disk with this many bytes free: a larger write fails as on a full disk.
        std::optional<std::uintmax_t> freeBytes;
    };

    // Removes what killed writers left: temporary files of writes that never reached their rename.
    explicit Folders(Options options);

    const std::filesystem::path& root() const { return options_.root; }
    std::filesystem::path path(Folder folder) const;
    bool writable(Folder folder) const;
    // The simulated disk's free bytes from now on (nothing: the real disk), as a disk fills or is cleared.
    void setFreeBytes(std::optional<std::uintmax_t> bytes) { options_.freeBytes = bytes; }

    // The full path of `relative` inside `folder`; nothing when it would leave the folder.
    std::optional<std::filesystem::path> resolve(Folder folder, std::string_view relative) const;

    // The whole file; nothing when it is missing, unreadable or refused.
    std::optional<std::string> read(Folder folder, std::string_view relative) const;
    // Creates the missing folders, writes to a temporary name and renames it into place, so that
    // a reader sees the old file or the new one, never half of one; the file and then its folder
    // are synced, so that after a power cut the name holds the old bytes or all of the new ones.
    // On failure `why` (when given) says why: std::errc::no_space_on_device for a full disk. A
    // failure is logged, or with `failure` told there instead (a writer off the game thread).
    bool write(Folder folder, std::string_view relative, std::string_view bytes, std::error_code* why = nullptr,
               std::string* failure = nullptr) const;
    bool exists(Folder folder, std::string_view relative) const;
    // Deletes a file or a whole folder; true when it was there and is gone.
    bool remove(Folder folder, std::string_view relative) const;
    // Names of the entries of a folder (relative "" for the folder itself), sorted; empty when missing.
    std::vector<std::string> list(Folder folder, std::string_view relative = "") const;

    // `fileName` when nothing in `folder` has that name, else the first free of "stem 2.ext",
    // "stem 3.ext", ...
    std::string freeName(Folder folder, std::string_view fileName) const;

private:
    void removeStaleTemporaryFiles() const;
    std::optional<std::filesystem::path> resolveForWrite(Folder folder, std::string_view relative,
                                                         std::string* failure = nullptr) const;

    Options options_;
};

}  // namespace engine
