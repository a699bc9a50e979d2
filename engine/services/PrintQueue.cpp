#include "engine/services/PrintQueue.h"

#include <chrono>
#include <exception>
#include <utility>

#include "engine/util/Log.h"

namespace engine {

PrintQueue::~PrintQueue() { finish(); }

void PrintQueue::add(Build build, Finish finish) {
    jobs_.push_back({std::async(std::launch::async, std::move(build)), std::move(finish)});
}

void PrintQueue::complete(Job job) {
    std::optional<std::string> pdf;
    try {
        pdf = job.built.get();
    } catch (const std::exception& e) {
        Log::write(std::string("[PrintJob] building the pages failed: ") + e.what());
    }
    if (job.finish) job.finish(std::move(pdf));
}

void PrintQueue::poll() {
    // Taken off the queue before it is finished: finishing may send another job.
    while (!jobs_.empty() && jobs_.front().built.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        complete(std::move(job));
    }
}

void PrintQueue::wait(int timeoutMs) {
    if (jobs_.empty()) return;
    jobs_.front().built.wait_for(std::chrono::milliseconds(timeoutMs));
}

void PrintQueue::finish() {
    while (!jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        complete(std::move(job));
    }
}

}  // namespace engine
