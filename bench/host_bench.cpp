// The headless host's frame loop: one tick of an empty stage, and a whole 3000-tick run (target:
// under 2 s of CPU). A counting operator new shows that a warm tick allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/host/HeadlessHost.h"

namespace {
std::atomic<long long> gAllocations{0};
}

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_HeadlessTick(benchmark::State& state) {
    engine::HeadlessHost host;
    for (int i = 0; i < 10; ++i) host.step();  // warm
    long long before = gAllocations.load();
    for (auto _ : state) host.step();
    long long allocations = gAllocations.load() - before;
    state.counters["allocs_per_tick"] = double(allocations) / double(state.iterations());
    state.counters["allocs_total"] = double(allocations);
}
BENCHMARK(BM_HeadlessTick);

void BM_Headless3000Ticks(benchmark::State& state) {
    long long before = gAllocations.load();
    for (auto _ : state) {
        engine::HeadlessHost host;
        for (int i = 0; i < 3000; ++i) host.step();
        benchmark::DoNotOptimize(host.runtime().frame());
    }
    // Setting the host up allocates; the ticks after it do not.
    state.counters["allocs_per_run"] = double(gAllocations.load() - before) / double(state.iterations());
    state.counters["target_cpu_ms"] = 2000;
}
BENCHMARK(BM_Headless3000Ticks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
