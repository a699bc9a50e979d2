/*
 * Shares a batch of jobs between the caller and the kept threads, all taking the next index under
 * one mutex and running the job unlocked.
 */
#include "engine/util/WorkerPool.h"

#include <utility>

namespace engine {

WorkerPool::WorkerPool(size_t workers) {
    threads_.reserve(workers);
    for (size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::run(const std::vector<std::function<void()>>& jobs) {
    std::unique_lock lock(mutex_);
    jobs_ = &jobs;
    next_ = 0;
    failure_ = nullptr;
    ++batch_;
    wake_.notify_all();
    drain(lock);
    // The job list belongs to the caller, so run() must not return while a job still runs.
    done_.wait(lock, [this] { return running_ == 0 && next_ >= jobs_->size(); });
    jobs_ = nullptr;
    if (auto failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    unsigned long long seen = 0;
    while (true) {
        // `seen` keeps a worker that has finished its part from waking again for the same batch.
        wake_.wait(lock, [&] { return stopping_ || (jobs_ && batch_ != seen); });
        if (stopping_) return;
        seen = batch_;
        drain(lock);
    }
}

void WorkerPool::drain(std::unique_lock<std::mutex>& lock) {
    while (jobs_ && next_ < jobs_->size()) {
        const std::function<void()>& job = (*jobs_)[next_++];
        ++running_;
        lock.unlock();
        std::exception_ptr failed;
        try {
            job();
        } catch (...) {
            failed = std::current_exception();
        }
        lock.lock();
        // Only the first failure is kept; the remaining jobs still run.
        if (failed && !failure_) failure_ = failed;
        --running_;
    }
    if (running_ == 0) done_.notify_all();
}

}  // namespace engine
