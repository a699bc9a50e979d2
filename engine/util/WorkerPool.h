#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Threads kept for a frame's independent jobs. The calling thread takes jobs too and returns once
// every job is done; the first exception a job throws comes back to it.
class WorkerPool {
public:
    // `workers` threads besides the caller.
    explicit WorkerPool(size_t workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    size_t workers() const { return threads_.size(); }
    void run(const std::vector<std::function<void()>>& jobs);

private:
    void work();
    // Takes and runs jobs of the current batch until none is left to take.
    void drain(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::vector<std::function<void()>>* jobs_ = nullptr;
    size_t next_ = 0, running_ = 0;
    unsigned long long batch_ = 0;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
