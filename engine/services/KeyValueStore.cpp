/*
 * Serves reads from values_, loaded whole at construction, and records each change in pending_ as
 * well, where an empty optional means a removal. commit() hands pending_ to the database and
 * empties it only on success, so a failed flush can be repeated with the same changes.
 */
#include "engine/services/KeyValueStore.h"

#include "engine/util/Log.h"
#include "engine/util/Trace.h"

namespace engine {

KeyValueStore::KeyValueStore(std::string name, StoreDatabase& database)
    : name_(std::move(name)), database_(database), values_(database_.load(name_)) {}

std::optional<nlohmann::json> KeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

nlohmann::json KeyValueStore::get(const std::string& key, nlohmann::json fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::move(fallback) : it->second;
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> list;
    for (const auto& entry : values_) list.push_back(entry.first);
    return list;
}

void KeyValueStore::set(const std::string& key, nlohmann::json value) {
    // Copied here before the move below empties it. A later change to the same key replaces this
    // one.
    pending_[key] = value;
    values_[key] = std::move(value);
}

void KeyValueStore::remove(const std::string& key) {
    // An absent key adds no change, so the store does not become dirty.
    if (values_.erase(key) > 0) pending_[key] = std::nullopt;
}

void KeyValueStore::clear() {
    // Every row of the store is a loaded or pending key, so removing each removes the lot.
    for (const auto& entry : values_) pending_[entry.first] = std::nullopt;
    values_.clear();
}

bool KeyValueStore::flush() { return commit(false); }

bool KeyValueStore::retryFlush() { return commit(true); }

bool KeyValueStore::commit(bool retry) {
    owesFlush_ = !database_.commit(name_, pending_, retry);
    if (owesFlush_) return false;
    if (retry) Log::write("[Storage] flushed store " + name_ + " on a later try");
    for (const auto& entry : pending_) Trace::emit("store", {{"store", name_}, {"key", entry.first}});
    pending_.clear();
    return true;
}

}  // namespace engine
