#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/services/KeyValueStore.h"
#include "engine/services/StoreDatabase.h"

namespace engine {

// The persisted key-value stores of the game ("localization", "OrValo_data", ...), all in one
// database file. A store is loaded on its first use and lives as long as the Storage.
class Storage {
public:
    static constexpr const char* DATABASE_NAME = "stores.sqlite";

    // The database file, normally Folders::path(Folder::App) / DATABASE_NAME.
    explicit Storage(std::filesystem::path databaseFile, int busyTimeoutMs = StoreDatabase::kBusyTimeoutMs);

    KeyValueStore& store(const std::string& name);
    // Flushes every store with changes; false when any flush failed.
    bool flushAll();
    // Once a tick: tries again the flushes that failed (a lock held elsewhere, a full disk), so a
    // value the game stored reaches the file once the file can take it.
    void retryFailedFlushes();
    const StoreDatabase& database() const { return database_; }

private:
    StoreDatabase database_;
    std::map<std::string, std::unique_ptr<KeyValueStore>, std::less<>> stores_;
};

}  // namespace engine
