#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/StoreDatabase.h"

namespace engine {

// One named, persisted key-value store. Values are JSON (text, number, boolean, null, lists and
// objects). Changes live in memory until flush, which commits the changed keys in one transaction:
// a crash loses only what was not flushed.
class KeyValueStore {
public:
    KeyValueStore(std::string name, StoreDatabase& database);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    const std::string& name() const { return name_; }

    bool has(const std::string& key) const { return values_.contains(key); }
    // The value, or nothing when the key is absent (a stored null is a value).
    std::optional<nlohmann::json> get(const std::string& key) const;
    nlohmann::json get(const std::string& key, nlohmann::json fallback) const;
    std::vector<std::string> keys() const;

    void set(const std::string& key, nlohmann::json value);
    void remove(const std::string& key);
    // Removes every key (persisted at the next flush, like any other change).
    void clear();

    // Commits the changes since the last successful flush and traces each flushed key; on failure
    // (logged) the changes stay pending, and the store owes a flush until one succeeds.
    bool flush();
    // Tries the owed flush again without waiting for a lock and without logging a failure.
    bool retryFlush();
    bool dirty() const { return !pending_.empty(); }
    bool owesFlush() const { return owesFlush_; }

private:
    bool commit(bool retry);

    std::string name_;
    StoreDatabase& database_;
    std::map<std::string, nlohmann::json> values_;
    StoreChanges pending_;
    bool owesFlush_ = false;
};

}  // namespace engine
