// Listing the art a screen shows, as a screen does when it warms the next one (on a tap's tick):
// BM_ArtPiecesOfScreen/N lists the pieces of the root scene's N-th label.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/library/Library.h"

namespace {

const engine::Library& library() {
    static engine::Library l(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
    return l;
}

void BM_ArtPiecesOfScreen(benchmark::State& state) {
    auto labels = library().labelsOf("RootScene");
    if (size_t(state.range(0)) >= labels.size()) return state.SkipWithError("no such label");
    const std::string& label = labels[size_t(state.range(0))].name;
    size_t pieces = 0;
    for (auto _ : state) pieces = library().artPiecesAt("RootScene", label).size();
    state.SetLabel(label);
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(BM_ArtPiecesOfScreen)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
