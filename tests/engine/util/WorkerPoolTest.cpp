/*
 * Checks WorkerPool::run, which shares a batch of jobs between the pool's workers and the calling
 * thread and returns once they are done. The tests count how often jobs ran and on which threads,
 * then look at a job that throws, at reuse of the pool after that, and at a pool with no workers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/util/WorkerPool.h"

using namespace engine;

TEST(WorkerPool, RunsEveryJobOnceAcrossItsThreadsAndTheCaller) {
    WorkerPool pool(3);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    for (int batch = 0; batch < 50; ++batch) {
        std::vector<int> runs(16, 0);
        std::atomic<int> waiting{0};
        std::vector<std::function<void()>> jobs;
        for (size_t i = 0; i < runs.size(); ++i)
            jobs.push_back([&, i] {
                ++runs[i];
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            });
        // The first four jobs wait for one another, so they can only finish on four threads at once.
        for (size_t i = 0; i < 4; ++i)
            jobs[i] = [&, i, job = jobs[i]] {
                ++waiting;
                while (waiting < 4) std::this_thread::yield();
                job();
            };
        pool.run(jobs);
        EXPECT_EQ(runs, std::vector<int>(16, 1)) << "batch " << batch;
    }
    // Three workers plus the caller; the set spans all 50 batches, so no batch may bring in a
    // fifth id.
    EXPECT_EQ(threads.size(), 4u);
    EXPECT_TRUE(threads.count(std::this_thread::get_id()));
}

TEST(WorkerPool, AFailingJobComesBackToTheCallerAfterTheOthersAreDone) {
    WorkerPool pool(2);
    std::atomic<int> done{0};
    std::vector<std::function<void()>> jobs(8, [&] { ++done; });
    jobs[3] = [] { throw std::runtime_error("band failed"); };
    EXPECT_THROW(pool.run(jobs), std::runtime_error);
    EXPECT_EQ(done, 7);

    // The pool goes on working, and the failure is not reported again.
    done = 0;
    jobs[3] = [&] { ++done; };
    EXPECT_NO_THROW(pool.run(jobs));
    EXPECT_EQ(done, 8);
}

TEST(WorkerPool, WithoutWorkersTheCallerRunsEverything) {
    WorkerPool pool(0);
    std::vector<std::thread::id> ran;
    // The vector has no lock: without workers these jobs run one after another on the caller.
    std::vector<std::function<void()>> jobs(3, [&] { ran.push_back(std::this_thread::get_id()); });
    pool.run(jobs);
    EXPECT_EQ(ran, std::vector<std::thread::id>(3, std::this_thread::get_id()));
    pool.run({});
}
