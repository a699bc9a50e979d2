#pragma once

#include <filesystem>
#include <map>

#include "engine/services/Folder.h"

namespace engine {

// Where a run without a chosen data folder keeps its things, by the desktop's conventions: the
// game's own data (stores, caches, its documents folder) in the XDG data folder; saved pictures
// in the user's pictures folder and printed pages in the documents folder (XDG user dirs, else
// ~/Pictures and ~/Documents), each under Glintora/.
class DesktopFolders {
public:
    static constexpr const char* kDataName = "glintora";
    static constexpr const char* kUserName = "Glintora";

    // The data root, e.g. ~/.local/share/glintora.
    static std::filesystem::path dataRoot();
    // The folders that live outside the data root.
    static std::map<Folder, std::filesystem::path> placed();
};

}  // namespace engine
