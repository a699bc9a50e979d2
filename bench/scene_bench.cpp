// The cost of a busy frame: a full stage of SVG art, text and glows rendered into a window-sized
// surface, with and without the art cache, and one pointer hit test on that stage.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/Renderer.h"
#include "engine/render/SvgArt.h"

using namespace engine;

namespace {

const std::string kFlower =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/data/render/flower.svg").string();

// 200 flowers in a grid (a few scaled or turned), 5 of them glowing as under the pointer, and 20
// text fields along the bottom.
class BusyStage {
public:
    BusyStage() {
        for (int i = 0; i < 200; ++i) {
            auto art = std::make_shared<SvgArt>(kFlower, "flower");
            art->setPosition(8 + (i % 20) * 63, 8 + (i / 20) * 62);
            if (i % 7 == 3) art->setScale(1.25);
            if (i % 11 == 5) art->setRotation(30);
            if (i % 40 == 17) {
                GlowFilter glow;
                glow.color = 0xFFFF00;
                glow.blurX = glow.blurY = 10;
                glow.quality = 2;
                art->setFilters({glow});
            }
            stage.addChild(art);
        }
        for (int i = 0; i < 20; ++i) {
            auto text = std::make_shared<TextField>();
            text->setWidth(120);
            text->setHeight(28);
            text->setText("Glintora " + std::to_string(i + 1));
            text->setPosition(10 + (i % 10) * 126, 660 + (i / 10) * 40);
            stage.addChild(text);
        }
    }

    Stage stage;
};

BusyStage& busyStage() {
    static BusyStage s;
    return s;
}

void renderFrames(benchmark::State& state, bool artCache) {
    BusyStage& busy = busyStage();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 768);
    cairo_t* cr = cairo_create(surface);
    busy.stage.renderContext().artCache = artCache;
    auto frame = [&] {
        cairo_set_source_rgb(cr, 1, 0.95, 0.97);
        cairo_paint(cr);
        Renderer::render(cr, busy.stage, Matrix::scaling(1, 1));
        cairo_surface_flush(surface);
    };
    frame();  // fills the art cache and the text layouts
    for (auto _ : state) frame();
    busy.stage.renderContext().artCache = true;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_RenderBusyStage(benchmark::State& state) { renderFrames(state, true); }
void BM_RenderBusyStageNoCache(benchmark::State& state) { renderFrames(state, false); }

void BM_HitTestBusyStage(benchmark::State& state) {
    BusyStage& busy = busyStage();
    // On the first flower: every object above it is tested first.
    Point p{8 + 24, 8 + 24};
    busy.stage.targetAt(p);
    for (auto _ : state) benchmark::DoNotOptimize(busy.stage.targetAt(p));
}

}  // namespace

BENCHMARK(BM_RenderBusyStage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBusyStageNoCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitTestBusyStage)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
