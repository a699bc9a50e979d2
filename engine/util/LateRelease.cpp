/*
 * Collects references under a mutex and drops them in batches on one thread, which later() starts
 * with the first object.
 */
#include "engine/util/LateRelease.h"

namespace engine {

LateRelease::~LateRelease() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    waiting_.clear();  // handed over after the thread had stopped
}

void LateRelease::later(std::shared_ptr<const void> object) {
    if (!object) return;
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(object));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void LateRelease::drain() {
    std::unique_lock lock(mutex_);
    // The thread empties waiting_ before the objects are gone, so releasing_ must be checked too.
    changed_.wait(lock, [this] { return waiting_.empty() && !releasing_; });
}

void LateRelease::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, and nothing left
        std::vector<std::shared_ptr<const void>> batch;
        batch.swap(waiting_);
        releasing_ = true;
        lock.unlock();
        // Destructors run here without the lock, so later() need not wait for them.
        batch.clear();
        lock.lock();
        releasing_ = false;
        changed_.notify_all();
    }
}

}  // namespace engine
