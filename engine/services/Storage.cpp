/*
 * Hands out key-value stores by name, creating each on first request over one shared database, and
 * flushes those with unsaved changes.
 */
#include "engine/services/Storage.h"

namespace engine {

Storage::Storage(std::filesystem::path databaseFile, int busyTimeoutMs)
    : database_(std::move(databaseFile), busyTimeoutMs) {}

KeyValueStore& Storage::store(const std::string& name) {
    auto& slot = stores_[name];
    if (!slot) slot = std::make_unique<KeyValueStore>(name, database_);
    return *slot;
}

bool Storage::flushAll() {
    // flush is called before ok is tested, so one failing store does not keep later ones from
    // being flushed.
    bool ok = true;
    for (auto& entry : stores_)
        if (entry.second->dirty()) ok = entry.second->flush() && ok;
    return ok;
}

void Storage::retryFailedFlushes() {
    for (auto& entry : stores_)
        if (entry.second->owesFlush()) entry.second->retryFlush();
}

}  // namespace engine
