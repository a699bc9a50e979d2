/*
 * Checks that LateRelease destroys what it is handed on a thread other than the caller's, that a
 * drain waits for this, and that its destructor also finishes the queue. Each object comes from
 * Deaths, whose deleter records the destroying thread, so a test counts deaths after draining,
 * dropping its own reference or leaving the scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/util/LateRelease.h"

using namespace engine;

namespace {

// Where and whether each object handed over was destroyed.
struct Deaths {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::shared_ptr<const void> object() {
        // The deleter keeps a pointer to this Deaths, so the tests declare it before LateRelease
        // and it is destroyed last.
        return std::shared_ptr<const int>(new int(0), [this](const int* p) {
            delete p;
            std::lock_guard lock(mutex);
            threads.push_back(std::this_thread::get_id());
        });
    }
    size_t count() {
        std::lock_guard lock(mutex);
        return threads.size();
    }
};

}  // namespace

TEST(LateRelease, LetsGoOfWhatItIsHandedOnAnotherThreadByTheTimeDrainReturns) {
    Deaths deaths;
    LateRelease release;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 5; ++i) release.later(deaths.object());
        release.drain();
        ASSERT_EQ(deaths.count(), size_t(5 * (round + 1))) << "round " << round;
    }
    for (auto id : deaths.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(LateRelease, AnObjectStillReferencedElsewhereLivesOn) {
    Deaths deaths;
    LateRelease release;
    auto kept = deaths.object();
    release.later(kept);
    release.drain();
    EXPECT_EQ(deaths.count(), 0u);
    kept.reset();
    EXPECT_EQ(deaths.count(), 1u);
}

TEST(LateRelease, GoingAwayLetsGoOfEverythingStillWaiting) {
    Deaths deaths;
    {
        LateRelease release;
        for (int i = 0; i < 200; ++i) release.later(deaths.object());
        // A null pointer adds no death: the count stays 200, not 201.
        release.later(nullptr);
    }
    EXPECT_EQ(deaths.count(), 200u);
}
