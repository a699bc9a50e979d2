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
// values as JSON text, WAL journal, full sync on commit. Only a file that is damaged (SQLite says
// corrupt or not a database, or it fails its quick check) or a folder in its place is set aside as
// "<file>.broken-N" (with its -wal and -shm files) and recreated empty. A healthy file that cannot
// be used now (locked by another process, read-only, a full disk, an I/O error) is left as it is:
// the stores live in memory for this run, as they do when even a fresh file cannot be made, and the
// log says why. Waits for a lock up to the busy timeout.
class StoreDatabase {
public:
    static constexpr int kBusyTimeoutMs = 1000;

    explicit StoreDatabase(std::filesystem::path file, int busyTimeoutMs = kBusyTimeoutMs);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // False when only the in-memory stand-in could be opened.
    bool persistent() const { return persistent_; }

    // Every key of a store with its value; keys whose text is not JSON are skipped and logged.
    std::map<std::string, nlohmann::json> load(const std::string& store);
    // Writes all the changes in one transaction: all of them are committed or none. A retry (of a
    // failed commit, on a later tick) fails at once on a lock held elsewhere and logs nothing.
    bool commit(const std::string& store, const StoreChanges& changes, bool retry = false);

private:
    enum class Opened { Ok, Damaged, Unavailable };

    Opened open(const std::string& target);
    void close();
    bool setAside();
    void runInMemory(const std::string& why);
    bool exec(const char* sql);
    bool writeChanges(const std::string& store, const StoreChanges& changes);
    void logError(const std::string& what) const;

    std::filesystem::path file_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
};

}  // namespace engine
