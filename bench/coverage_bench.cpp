// The coverage engine's costs: one stroke tick (the stroke and the stage drawn as the screen
// shows it) after few and after many earlier strokes, one measurement of a 900 x 700 layer, and
// one drop test at factor 20 over a 50 x 50 overlap.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/display/Container.h"
#include "engine/display/Raster.h"
#include "engine/display/Shape.h"
#include "tests/TestHost.h"
#include "game/app/Platform.h"
#include "game/utils/DrawOrErase.h"
#include "game/utils/HitTest.h"

namespace {

std::shared_ptr<engine::Shape> layerShape(double width, double height) {
    auto s = std::make_shared<engine::Shape>();
    s->graphics().beginFill(0x885577);
    s->graphics().drawRoundRect(0, 0, width, height, 120);
    s->graphics().endFill();
    return s;
}

// A 900 x 700 layer being rubbed in draw mode, with a fraction it never reaches.
class RubbedLayer {
public:
    RubbedLayer() {
        game::Platform::installRuntime(&host.runtime());  // the rub's timers run on it
        host.stage().addChild(parent);
        layer->setPosition(190, 34);
        parent->addChild(layer);
        rub.setCompletePercent(2);
        rub.regsiter(layer);
        rub.setRadius(80);
    }

    ~RubbedLayer() { game::Platform::installRuntime(nullptr); }

    // One tick with the pointer one step further along a sweep over the layer.
    void tick() {
        ++strokes_;
        double t = strokes_ * 0.05;
        host.move(640 + 420 * std::sin(t), 384 + 320 * std::sin(t * 1.7));
        host.step();
    }

    engine::TestHost host;
    std::shared_ptr<engine::Container> parent = std::make_shared<engine::Container>();
    std::shared_ptr<engine::Shape> layer = layerShape(900, 700);
    game::DrawOrErase rub;

private:
    long strokes_ = 0;
};

void BM_CoverageTick(benchmark::State& state) {
    RubbedLayer scene;
    for (long i = 0; i < state.range(0); ++i) scene.tick();
    engine::Raster screen(1280, 768, true, 0);
    for (auto _ : state) {
        scene.tick();
        screen.draw(scene.host.stage());
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_CoverageTick)->Arg(10)->Arg(10000)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_CoverageMeasure(benchmark::State& state) {
    RubbedLayer scene;
    for (int i = 0; i < 200; ++i) scene.tick();
    for (auto _ : state) scene.rub.measure();
}
BENCHMARK(BM_CoverageMeasure)->Unit(benchmark::kMillisecond);

void BM_ComplexHitTest(benchmark::State& state) {
    engine::TestHost host;
    auto disc = [&](double cx, double cy) {
        auto s = std::make_shared<engine::Shape>();
        s->graphics().beginFill(0x446688);
        s->graphics().drawCircle(cx, cy, 50);
        s->graphics().endFill();
        host.stage().addChild(s);
        return s;
    };
    auto a = disc(50, 50), b = disc(100, 100);  // boxes overlap by 50 x 50
    for (auto _ : state) benchmark::DoNotOptimize(game::HitTest::complexHitTestObject(*a, *b, 20));
}
BENCHMARK(BM_ComplexHitTest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
