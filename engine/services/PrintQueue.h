#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

// Print jobs worked on one worker thread, in the order they were sent, so that building,
// compressing and writing a PDF never holds up a frame. A job's work answers what is left for the
// game thread (tracing, logging, telling its caller), which runs in the same order: from the first
// poll() after the work is done, or from finish(). Nothing sent is lost when the game quits: the
// queue finishes every job before it goes.
class PrintQueue {
public:
    // Runs on the game thread once its job's work is done.
    using Finish = std::function<void()>;
    // Runs on the worker; must not log or trace (the game thread does, in the Finish it answers).
    using Work = std::function<Finish()>;

    PrintQueue() = default;
    ~PrintQueue();
    PrintQueue(const PrintQueue&) = delete;
    PrintQueue& operator=(const PrintQueue&) = delete;

    void add(Work work);
    // Finishes the jobs at the head of the queue whose work is done. Once a tick, game thread.
    void poll();
    // Waits up to `timeoutMs` for the work of the job at the head (a headless run lets real time
    // pass for it, as it would on a device); the next poll() finishes it.
    void wait(int timeoutMs);
    // Waits for every job's work and finishes it.
    void finish();
    // Jobs sent and not yet finished.
    size_t pending() const;

private:
    struct Job {
        Work work;
        Finish finish;
        bool taken = false;  // by the worker
        bool done = false;
    };
    void run();
    // The job at the head once its work is done, taken off the queue; null when none is ready.
    std::shared_ptr<Job> takeDone(bool wait);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
