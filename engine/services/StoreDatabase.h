#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace engine {

// The changes of one store waiting for a flush: a key's new value, or nothing to delete the key.
using StoreChanges = std::map<std::string, std::optional<nlohmann::json>>;

// The one SQLite database that holds every key-value store: table `entries` (store, key, value),
// values as JSON text, WAL journal, full sync on commit. A file that cannot be opened or fails its
// integrity check is logged, set aside as "<file>.broken-N" (with its -wal and -shm files) and
// recreated empty; when even that fails the stores live in memory only, so the game goes on.
class StoreDatabase {
public:
    explicit StoreDatabase(std::filesystem::path file);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // False when only the in-memory stand-in could be opened.
    bool persistent() const { return persistent_; }

    // Every key of a store with its value; keys whose text is not JSON are skipped and logged.
    std::map<std::string, nlohmann::json> load(const std::string& store);
    // Writes all the changes in one transaction: all of them are committed or none.
    bool commit(const std::string& store, const StoreChanges& changes);

private:
    bool open(const std::string& target);
    void close();
    void setAside();
    bool exec(const char* sql);
    bool writeChanges(const std::string& store, const StoreChanges& changes);
    void logError(const std::string& what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace engine
