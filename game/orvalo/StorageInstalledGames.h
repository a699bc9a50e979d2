#pragma once

#include <string>
#include <vector>

#include "game/orvalo/utils/CachePlace.h"

namespace game::orvalo {

// The publisher's games installed on this device, shared by all of them: each adds its own game
// key. Four copies of the list ("installedGames.str" in the application storage folder, in the
// documents and the home folder with external write, and the entry "list" of the store
// "orvaloinstalledList"), all read at start and all written on a change.
class StorageInstalledGames {
public:
    static constexpr const char* FOLDER = "orvaloinstalledList";
    static constexpr const char* FILE = "installedGames.str";
    static constexpr const char* STORE = "orvaloinstalledList";
    static constexpr const char* STORE_KEY = "list";

    explicit StorageInstalledGames(const std::string& gameKey);

    void installedGamesRemoveThis(const std::string& gameKey);
    // The keys joined with ",": what the client sends as installed_games.
    std::string istalledGames() const;
    const std::vector<std::string>& list() const { return list_; }

private:
    void load();
    void take(const std::string& joined);
    void save();
    std::vector<engine::Folder> fileFolders() const;

    bool external_;
    std::vector<std::string> list_;
};

}  // namespace game::orvalo
