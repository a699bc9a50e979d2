// The whole play-through as a player feels it: the real game headless with --render-all, every
// tick rendered as the window renders it and kept to the frame rate in wall time (--real-time:
// art made ahead on the worker gets the time it gets in play; about three minutes a size), and
// the cost of each frame (tick + render, wall time) read from its trace. Reports the mean, median, 99th percentile and worst frame, how many frames
// miss 8.3, 16.7 and 33 ms, and the peak resident memory of the run. Run at the stage's size and
// at 1920 x 1152. Needs the Release build of the game beside it.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Play {
    std::vector<double> frames;  // ms per tick, in order
    double peakMb = 0;
};

Play play(const std::string& size) {
    fs::path dir = fs::temp_directory_path() / ("glintora-play-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string trace = (dir / "trace.jsonl").string(), shots = (dir / "shots").string(), data = (dir / "data").string();
    pid_t pid = fork();
    if (pid == 0) {
        execl(GLINTORA_EXECUTABLE, GLINTORA_EXECUTABLE, "--headless", "--render-all", "--real-time", "--script",
              GLINTORA_E2E_SCRIPTS "/full_play.txt", "--shot-dir", shots.c_str(), "--data-dir", data.c_str(), "--trace",
              trace.c_str(), "--size", size.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Play result;
    result.peakMb = usage.ru_maxrss / 1024.0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"kind\":\"frame\"") == std::string::npos) continue;
        auto j = nlohmann::json::parse(line);
        result.frames.push_back(j.value("tick", 0.0) + j.value("render", 0.0));
    }
    fs::remove_all(dir);
    return result;
}

void BM_PlayThroughFrames(benchmark::State& state, const std::string& size) {
    Play last;
    for (auto _ : state) last = play(size);
    auto& f = last.frames;
    if (f.empty()) {
        state.SkipWithError("the play wrote no frame lines");
        return;
    }
    std::vector<double> sorted = f;
    std::sort(sorted.begin(), sorted.end());
    auto over = [&f](double ms) { return double(std::count_if(f.begin(), f.end(), [ms](double x) { return x > ms; })); };
    state.counters["frames"] = double(f.size());
    state.counters["mean_ms"] = std::accumulate(f.begin(), f.end(), 0.0) / double(f.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    state.counters["max_ms"] = sorted.back();
    state.counters["over_8_3"] = over(8.3);
    state.counters["over_16_7"] = over(16.7);
    state.counters["over_33"] = over(33);
    state.counters["peak_MB"] = last.peakMb;
}

}  // namespace

BENCHMARK_CAPTURE(BM_PlayThroughFrames, stage_1280x768, std::string("1280x768"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PlayThroughFrames, window_1920x1152, std::string("1920x1152"))->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
