#include "engine/services/DesktopFolders.h"

#include <glib.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// GLib reads $XDG_CONFIG_HOME/user-dirs.dirs (once a process); without an entry the folder is
// the usual one in home.
fs::path userFolder(GUserDirectory which, const char* usual) {
    if (const char* dir = g_get_user_special_dir(which); dir && *dir) return fs::path(dir);
    return fs::path(g_get_home_dir()) / usual;
}

}  // namespace

fs::path DesktopFolders::dataRoot() { return fs::path(g_get_user_data_dir()) / kDataName; }

std::map<Folder, fs::path> DesktopFolders::placed() {
    return {{Folder::Pictures, userFolder(G_USER_DIRECTORY_PICTURES, "Pictures") / kUserName},
            {Folder::Prints, userFolder(G_USER_DIRECTORY_DOCUMENTS, "Documents") / kUserName}};
}

}  // namespace engine
