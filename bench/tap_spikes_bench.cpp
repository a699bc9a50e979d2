// The two taps that used to stall a frame, measured in the real game on its simulated clock:
// the print tap on the show page (the tick that takes the tap, then the frame drawn after it) and
// a sticker dropped on the hand in the nail-art stage (the release tick with its overlap test at
// factor 20, and the overlap test alone for a drop on the palm, one half off the hand's edge and
// one inside the hand's bounding box but on none of it).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Filter.h"
#include "tests/TestHost.h"
#include "engine/library/Library.h"
#include "engine/motion/Timers.h"
#include "engine/render/Renderer.h"
#include "engine/services/Services.h"
#include "game/app/GameContext.h"
#include "game/app/GameEntry.h"
#include "game/app/Platform.h"
#include "game/app/RootScene.h"
#include "game/ui/screens/UIShowPage.h"
#include "game/utils/HitTest.h"
#include "tests/TempFolder.h"

namespace {

// The game's platform services on a fresh data folder, in a fresh game context.
class Platform {
public:
    Platform() : services_(options(data_.path())) { game::Platform::install(&services_); }
    ~Platform() { game::Platform::install(nullptr); }
    engine::Services& services() { return services_; }

private:
    static engine::Services::Options options(const std::filesystem::path& dataDir) {
        engine::Services::Options o;
        o.dataDir = dataDir;
        o.soundsDir = std::filesystem::path(GLINTORA_ASSETS_DIR) / "sounds";
        o.device = {{"randomSeed", 1}};
        return o;
    }

    TempFolder data_;
    engine::Services services_;
    game::GameContext context_;  // goes before the services its objects use
};

// The game taken through the preloader, then to one labelled screen. `asWindow`: every step also
// draws the frame as the window does (the art cache then sees placements held from frame to
// frame, as on screen); otherwise frames are drawn only by render().
class Game {
public:
    explicit Game(const std::string& label, bool asWindow = false) : host(hostOptions(asWindow)) {
        game::registerClasses();
        library = std::make_unique<engine::Library>(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
        host.runtime().setLibrary(library.get());
        game::Platform::installRuntime(&host.runtime());
        root = library->create<game::RootScene>("RootScene");
        host.stage().addChild(root);
        // The preloader waits for the start screen's art, made on the worker in real time.
        for (int i = 0; i < 4000 && root->currentLabel() != "start"; ++i) {
            host.stage().artCache().finishWarming();
            host.step();
        }
        root->showScreen(label);
        host.step(60);  // past the slide-in and the first frames of the screen
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 768);
        render();
    }
    ~Game() {
        host.stage().removeChildren();
        cairo_surface_destroy(frame_);
    }

    // The stage drawn as the window draws it at its size.
    void render() {
        cairo_t* cr = cairo_create(frame_);
        engine::Renderer::render(cr, host.stage());
        cairo_destroy(cr);
        cairo_surface_flush(frame_);
    }
    engine::Point centre(const std::string& path) {
        auto o = root->getChildByPath(path);
        return o ? o->getBounds(&host.stage()).center() : engine::Point{};
    }

    static engine::HeadlessHost::Options hostOptions(bool asWindow) {
        engine::HeadlessHost::Options o;
        o.renderAll = asWindow;
        return o;
    }

    engine::TestHost host;
    Platform platform;
    std::unique_ptr<engine::Library> library;
    std::shared_ptr<game::RootScene> root;

private:
    cairo_surface_t* frame_;
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_PrintTap(benchmark::State& state) {
    // Drawn every tick as the window draws it: a frame drawn only now and then finds no placement
    // held and resamples every piece of art, which is not what a player's frame costs.
    Game game("show", true);
    // The button box slides in after a second; a player looks at the page for a while before
    // printing, time enough for the art made ahead.
    game.host.step(60);
    game.host.stage().artCache().finishWarming();
    game.host.step(2);
    engine::Point print = game.centre("showPage.printBtn");
    size_t printed = 0;
    std::vector<double> taps;
    for (auto _ : state) {
        game.host.down(print.x, print.y);
        game.host.step();
        game.host.up(print.x, print.y);
        auto start = std::chrono::steady_clock::now();
        game.host.step();  // the click prints, and the frame after it is drawn
        taps.push_back(msSince(start));
        state.SetIterationTime(taps.back() / 1000);
        game.platform.services().prints().finish();  // the page written before the next tap
        game.host.step();  // the job reported
        printed += game.platform.services().folders().list(engine::Folder::Prints).size() > 0;
    }
    if (!printed) state.SkipWithError("the tap printed nothing");
    // The first print makes the page's art at the print's scale; later ones find it made.
    state.counters["first_ms"] = taps.front();
    state.counters["later_max_ms"] = *std::max_element(taps.begin() + 1, taps.end());
}
BENCHMARK(BM_PrintTap)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

// The ticks of the show page while its printed page is taken ahead, a part a tick, against
// the ticks of the page at rest just before (each with its frame drawn as the window does).
void BM_PrintPageAheadTicks(benchmark::State& state) {
    std::vector<double> before, taking;
    auto timedStep = [](Game& game, std::vector<double>& into) {
        auto tick = std::chrono::steady_clock::now();
        game.host.step();
        into.push_back(msSince(tick));
    };
    for (auto _ : state) {
        Game game("show", true);
        game.host.stage().artCache().finishWarming();
        auto page = game.root->getChild<game::UIShowPage>("showPage");
        if (!page) return state.SkipWithError("no show page");
        // The page taken as the page arrived, then taken again from the next tick on.
        for (int i = 0; i < 100 && !page->pageTakenAhead(); ++i) game.host.step();
        for (int i = 0; i < 10; ++i) timedStep(game, before);
        page->forgetPageTakenAhead();
        engine::delayedCall(game::Platform::motion(), 0, [page] { page->takePageAhead(); });
        size_t first = taking.size();
        for (int i = 0; i < 100 && !page->pageTakenAhead(); ++i) timedStep(game, taking);
        if (!page->pageTakenAhead()) return state.SkipWithError("the page was not taken ahead");
        state.SetIterationTime(*std::max_element(taking.begin() + long(first), taking.end()) / 1000);
    }
    state.counters["before_max_ms"] = *std::max_element(before.begin(), before.end());
    state.counters["taking_max_ms"] = *std::max_element(taking.begin(), taking.end());
    state.counters["taking_ticks"] = double(taking.size()) / double(state.iterations());
}
BENCHMARK(BM_PrintPageAheadTicks)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The nail-art stage with the sticker panel shown and a sticker being dragged.
class StickerDrag {
public:
    StickerDrag() : game("game3") {
        for (int i = 0; i < 5 && panel()->currentFrame() != 5; ++i) tap(game.centre("gamePage2.selectBtn"));
        hand = game.root->getChild<engine::Clip>("handMc");
    }
    std::shared_ptr<engine::Clip> panel() { return game.root->getChild<engine::Clip>("gamePage2")->getChild<engine::Clip>("bsMc"); }
    void tap(engine::Point p) { game.host.tap(p.x, p.y); }
    // Presses sticker n and carries it to `to`, without letting go.
    void carry(int n, engine::Point to) {
        engine::Point from = game.centre("gamePage2.bsMc.decorations.g_3_" + std::to_string(n));
        game.host.down(from.x, from.y);
        game.host.step();
        for (int i = 1; i <= 4; ++i) {
            game.host.move(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
            game.host.step();
        }
    }
    engine::Point palm() const { return hand->localToGlobal({-470, -80}); }
    // The sticker following the pointer: the topmost child of the stage.
    std::shared_ptr<engine::DisplayObject> dragged() {
        auto& stage = game.host.stage();
        return stage.getChildAt(stage.numChildren() - 1);
    }

    Game game;
    std::shared_ptr<engine::Clip> hand;
};

void BM_StickerDropFrame(benchmark::State& state) {
    StickerDrag drag;
    auto& icons = *drag.hand->getChild<engine::Container>("iconContainer");
    engine::Point at = drag.palm();
    int placed = 0;
    std::vector<double> drops;
    for (auto _ : state) {
        drag.carry(6, at);
        drag.game.host.up(at.x, at.y);
        auto start = std::chrono::steady_clock::now();
        drag.game.host.step();  // the release: the overlap test and the placing
        drag.game.render();
        drops.push_back(msSince(start));
        state.SetIterationTime(drops.back() / 1000);
        placed += icons.numChildren();
        icons.removeChildren();
    }
    state.counters["placed"] = placed;
    // The first drop of a sticker meets its art for the first time at the test's factor.
    state.counters["first_ms"] = drops.front();
    state.counters["later_max_ms"] = *std::max_element(drops.begin() + 1, drops.end());
}
BENCHMARK(BM_StickerDropFrame)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

// Where the carried sticker is when the overlap is tested.
enum Place { Palm, HandEdge, BesideHand };

void BM_StickerDropOverlap(benchmark::State& state) {
    StickerDrag drag;
    auto target = drag.hand->getChildByName("hitMc");
    engine::Rectangle box = target->getBounds(&drag.game.host.stage());
    engine::Point at = drag.palm();
    if (state.range(0) == HandEdge) {
        // Left from the palm to the last point on the hand: the sticker half on, half off.
        while (at.x > box.x && target->hitTestPoint(at.x - 1, at.y, true)) at.x -= 1;
    }
    drag.carry(6, at);
    auto sticker = drag.dragged();
    if (state.range(0) == BesideHand) {
        // The first place on a grid over the hand's box where the sticker's box meets the hand's
        // but its pixels do not.
        bool placed = false;
        for (double y = box.y; y < box.bottom() && !placed; y += 10)
            for (double x = box.x; x < box.right() && !placed; x += 10) {
                sticker->setPosition(x, y);
                placed = !game::HitTest::intersectionRectangle(*sticker, *target).isEmpty() &&
                         !game::HitTest::complexHitTestObject(*sticker, *target, 20);
            }
        if (!placed) return state.SkipWithError("no place beside the hand");
    }
    bool hit = false;
    for (auto _ : state) benchmark::DoNotOptimize(hit = game::HitTest::complexHitTestObject(*sticker, *target, 20));
    state.counters["hit"] = hit;
    state.counters["overlap_px"] = game::HitTest::intersectionRectangle(*sticker, *target).width * 20;
}
BENCHMARK(BM_StickerDropOverlap)->ArgName("place")->Arg(Palm)->Arg(HandEdge)->Arg(BesideHand)->Unit(benchmark::kMillisecond);

// The accessory stage with the bracelets shown and bracelet 2 carried over the left wrist, as the
// play drops it: the overlap test of the wrist's slot with the bracelet's band, alone. `glow`: the
// bracelet in the slot glows as the screen's highlights do (a filter inside the tested drawing).
void BM_BraceletDropOverlap(benchmark::State& state) {
    Game game("game4");
    game.host.tap(game.centre("gamePage3.bs_2").x, game.centre("gamePage3.bs_2").y);
    game.host.step(3);
    engine::Point from = game.centre("gamePage3.bsMc.g_2_1.g_2_2"), to{177, 491};
    game.host.down(from.x, from.y);
    game.host.step();
    for (int i = 1; i <= 12; ++i) {
        game.host.move(from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12);
        game.host.step();
    }
    auto slot = game.root->getChildByPath("handMc.shMc.s1");
    auto band = game.root->getChildByPath("gamePage3.shTool.hitMc");
    if (!slot || !band || !slot->asContainer()) return state.SkipWithError("no wrist slot or bracelet band");
    if (state.range(0))
        for (auto& art : slot->asContainer()->children())
            if (art->visible()) art->setFilters({engine::GlowFilter{0xFFFF00, 1, 6, 6, 10, 1}});
    bool hit = false;
    for (auto _ : state) {
        if (state.range(1)) {
            state.PauseTiming();
            game.host.stage().artCache().clear();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(hit = game::HitTest::complexHitTestObject(*slot, *band, 20));
    }
    state.counters["hit"] = hit;
    engine::Rectangle overlap = game::HitTest::intersectionRectangle(*slot, *band);
    state.counters["overlap_px"] = overlap.width * 20 * overlap.height * 20;
}
// `cold`: the art cache emptied before each test, as at the first drop, when the bracelet's art
// has never been drawn at the test's factor.
BENCHMARK(BM_BraceletDropOverlap)->ArgNames({"glow", "cold"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
