// Costs of the services on the game thread: encoding the saved picture, decoding a cached one,
// and flushing a store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/display/Raster.h"
#include "engine/services/PictureCodec.h"
#include "engine/services/Storage.h"

using namespace engine;

namespace {

// The show page's picture: 700 x 550, opaque, with some detail.
const Raster& showPicture() {
    static const auto picture = [] {
        auto r = std::make_unique<Raster>(700, 550, false);
        for (int y = 0; y < 550; y += 10)
            for (int x = 0; x < 700; x += 10)
                r->fillRect({double(x), double(y), 10, 10}, 0xFF000000 | uint32_t(x * 977 + y * 131));
        return r;
    }();
    return *picture;
}

void EncodeShowPictureAsJpeg(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PictureCodec::encodeJpeg(showPicture(), 80));
}
BENCHMARK(EncodeShowPictureAsJpeg)->Unit(benchmark::kMillisecond);

void EncodeShowPictureAsPng(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PictureCodec::encodePng(showPicture()));
}
BENCHMARK(EncodeShowPictureAsPng)->Unit(benchmark::kMillisecond);

void DecodeCachedJpeg(benchmark::State& state) {
    std::string jpeg = PictureCodec::encodeJpeg(showPicture(), 100);
    for (auto _ : state) benchmark::DoNotOptimize(PictureCodec::decode(jpeg));
}
BENCHMARK(DecodeCachedJpeg)->Unit(benchmark::kMillisecond);

// One flush of `range` changed keys: one committed, synced transaction.
void FlushStore(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / ("glintora-bench-" + std::to_string(getpid()));
    {
        Storage storage(folder / Storage::DATABASE_NAME);
        auto& store = storage.store("OrValo_data");
        int round = 0;
        for (auto _ : state) {
            for (int i = 0; i < state.range(0); ++i) store.set("key" + std::to_string(i), round);
            benchmark::DoNotOptimize(store.flush());
            ++round;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(FlushStore)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
