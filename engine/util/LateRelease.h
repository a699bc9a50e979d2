#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Lets go of objects on a thread of its own. Freeing a big picture hands its pages back to the
// system, which costs milliseconds a picture: a frame that drops one hands it here instead.
// What is handed over must be safe to destroy on another thread (pixels, not display objects).
class LateRelease {
public:
    LateRelease() = default;
    // Lets go of what is still waiting, then stops.
    ~LateRelease();
    LateRelease(const LateRelease&) = delete;
    LateRelease& operator=(const LateRelease&) = delete;

    // Takes this reference; the object goes when its last reference does.
    void later(std::shared_ptr<const void> object);
    // Returns once everything handed over before the call has been let go of.
    void drain();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::shared_ptr<const void>> waiting_;
    bool releasing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
