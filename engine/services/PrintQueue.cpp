/*
 * Runs jobs in two halves: the work on a single worker thread started by the first add(), then its
 * Finish on the thread that calls poll() or finish(). A job stays in the deque through both
 * waiting and working, and leaves only from the head once done, which keeps the finishes in
 * sending order. One mutex guards the deque and job flags, and one condition variable announces
 * every change.
 */
#include "engine/services/PrintQueue.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <utility>

#include "engine/util/Log.h"

namespace engine {

PrintQueue::~PrintQueue() {
    finish();
    {
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PrintQueue::add(Work work) {
    {
        std::lock_guard lock(mutex_);
        auto job = std::make_shared<Job>();
        job->work = std::move(work);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void PrintQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto untaken = [this] { return std::find_if(jobs_.begin(), jobs_.end(), [](auto& j) { return !j->taken; }); };
        changed_.wait(lock, [&] { return stopping_ || untaken() != jobs_.end(); });
        auto next = untaken();
        if (next == jobs_.end()) return;  // stopping, with nothing left to do
        std::shared_ptr<Job> job = *next;
        job->taken = true;
        // Unlocked while working, so add() and poll() are not held up by a long job.
        lock.unlock();
        Finish finish;
        try {
            finish = job->work();
        } catch (const std::exception& e) {
            // The message waits for the Finish because the worker must not log.
            finish = [what = std::string(e.what())] { Log::write("[PrintJob] printing failed: " + what); };
        }
        lock.lock();
        job->finish = std::move(finish);
        job->work = nullptr;
        job->done = true;
        changed_.notify_all();
    }
}

std::shared_ptr<PrintQueue::Job> PrintQueue::takeDone(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) changed_.wait(lock, [this] { return jobs_.empty() || jobs_.front()->done; });
    if (jobs_.empty() || !jobs_.front()->done) return nullptr;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    return job;
}

void PrintQueue::poll() {
    // Taken off the queue before it is finished: finishing may send another job.
    while (auto job = takeDone(false))
        if (job->finish) job->finish();
}

void PrintQueue::wait(int timeoutMs) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [this] { return jobs_.empty() || jobs_.front()->done; });
}

void PrintQueue::finish() {
    // Jobs added by a Finish are picked up too; the loop ends when the deque is empty.
    while (auto job = takeDone(true))
        if (job->finish) job->finish();
}

size_t PrintQueue::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

}  // namespace engine
