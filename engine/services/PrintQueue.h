#pragma once

#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <string>

namespace engine {

// Print jobs whose pages are built and compressed on worker threads, so that a print never holds
// up a frame. Each job is finished (its file written, traced, its caller told) on the game thread
// in the order the jobs were sent: by the first poll() after its PDF is built, or by finish().
// Nothing sent is lost when the game quits: the queue finishes every job before it goes.
class PrintQueue {
public:
    // Builds a job's PDF bytes, or nothing when that failed; runs on a worker thread.
    using Build = std::function<std::optional<std::string>()>;
    // Takes the built bytes (or nothing) on the game thread.
    using Finish = std::function<void(std::optional<std::string>)>;

    PrintQueue() = default;
    ~PrintQueue();
    PrintQueue(const PrintQueue&) = delete;
    PrintQueue& operator=(const PrintQueue&) = delete;

    void add(Build build, Finish finish);
    // Finishes the jobs at the head of the queue that are built. Once a tick, on the game thread.
    void poll();
    // Waits up to `timeoutMs` for the job at the head to be built (a headless run lets real time
    // pass for it, as it would on a device); the next poll() finishes it.
    void wait(int timeoutMs);
    // Waits for every job and finishes it.
    void finish();
    size_t pending() const { return jobs_.size(); }

private:
    struct Job {
        std::future<std::optional<std::string>> built;
        Finish finish;
    };
    static void complete(Job job);

    std::deque<Job> jobs_;
};

}  // namespace engine
