/*
 * Keeps a list of game keys without duplicates, saved as one comma-joined string in text files and
 * in a key-value store. Construction merges what all these places hold, then adds the game's own
 * key and writes the list back if it was not there. Each save writes the whole list everywhere, so
 * a place that lacked keys gets them again. Without a platform the list lives in memory only.
 */
#include "game/orvalo/StorageInstalledGames.h"

#include <algorithm>

#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "game/app/Platform.h"
#include "game/privacy/PrefixedTextFile.h"

namespace game::orvalo {

namespace {

// Also drops the empty pieces that a doubled comma or an empty text leaves.
constexpr size_t MIN_KEY_LENGTH = 3;

std::string path() { return std::string(StorageInstalledGames::FOLDER) + "/" + StorageInstalledGames::FILE; }

}  // namespace

StorageInstalledGames::StorageInstalledGames(const std::string& gameKey)
    : external_(Platform::installed() && CachePlace::probe(Platform::services().folders(), FOLDER)) {
    // external_ must be set by now, as it decides which folders load() and save() go through.
    load();
    if (gameKey.size() >= MIN_KEY_LENGTH && std::find(list_.begin(), list_.end(), gameKey) == list_.end()) {
        list_.push_back(gameKey);
        save();
    }
}

std::vector<engine::Folder> StorageInstalledGames::fileFolders() const {
    if (!external_) return {engine::Folder::App};
    return {engine::Folder::App, engine::Folder::Documents, engine::Folder::Home};
}

void StorageInstalledGames::load() {
    list_.clear();
    if (!Platform::installed()) return;
    auto& services = Platform::services();
    // The places add to each other: a key keeps the position given by the first place that names
    // it. A file that cannot be read or decoded is passed over, and the store comes last.
    for (auto folder : fileFolders()) {
        if (!services.folders().exists(folder, path())) continue;
        auto bytes = services.folders().read(folder, path());
        if (auto text = bytes ? privacy::PrefixedTextFile::decode(*bytes) : std::nullopt) take(*text);
    }
    auto stored = services.storage().store(STORE).get(STORE_KEY);
    if (stored && stored->is_string()) take(stored->get<std::string>());
}

// Entries are taken from the last to the first, so the saved order comes back reversed.
void StorageInstalledGames::take(const std::string& joined) {
    std::vector<std::string> entries;
    size_t start = 0;
    // The last piece ends at the text's end, which puts start one past it and stops the loop:
    // "abc,def" (size 7) is cut at 0 and 4, start becomes 8, and the list receives def, then abc.
    while (start <= joined.size()) {
        size_t comma = joined.find(',', start);
        if (comma == std::string::npos) comma = joined.size();
        entries.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->size() >= MIN_KEY_LENGTH && std::find(list_.begin(), list_.end(), *it) == list_.end())
            list_.push_back(*it);
}

std::string StorageInstalledGames::istalledGames() const {
    std::string joined;
    for (const auto& key : list_) joined += (joined.empty() ? "" : ",") + key;
    return joined;
}

void StorageInstalledGames::save() {
    if (!Platform::installed()) return;
    auto& services = Platform::services();
    std::string joined = istalledGames();
    auto bytes = privacy::PrefixedTextFile::encode(joined);
    for (auto folder : fileFolders())
        if (!bytes || !services.folders().write(folder, path(), *bytes))
            engine::Log::write("[OrValo] ERROR in StorageInstalledGames function saveStringFile");
    auto& store = services.storage().store(STORE);
    store.set(STORE_KEY, joined);
    store.flush();
}

// An unknown key causes no write. A removed key comes back if an instance is later made with it as
// its own.
void StorageInstalledGames::installedGamesRemoveThis(const std::string& gameKey) {
    auto it = std::find(list_.begin(), list_.end(), gameKey);
    if (it == list_.end()) return;
    list_.erase(it);
    save();
}

}  // namespace game::orvalo
