// One frame of the open more-games panel while a fling runs through 300 games: the scroll, the
// rows recycled and redrawn, and the whole stage rendered. Icons are decoded once, when the list
// arrives; scrolling decodes nothing.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/display/Raster.h"
#include "engine/display/Stage.h"
#include "engine/events/PointerEvent.h"
#include "tests/TestHost.h"
#include "engine/library/Library.h"
#include "engine/render/Renderer.h"
#include "engine/services/PictureCodec.h"
#include "engine/services/Services.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/orvalo/MoreGamesApp.h"
#include "game/orvalo/MoreGamesAppView.h"
#include "game/orvalo/OrValo.h"

namespace {

using namespace game::orvalo;

constexpr int GAMES = 300;

// A device whose cache already holds the 300 icons, and the panel open on a 1280 x 768 stage.
class OpenPanel {
public:
    OpenPanel() {
        std::filesystem::remove_all(folder_);
        engine::Services::Options o;
        o.dataDir = folder_;
        services_.emplace(o);
        game::Platform::install(&*services_);
        OrValo::configure("http://127.0.0.1:1/", &library_);
        engine::Raster icon(128, 128, true, 0xFFFF88AA);
        std::string png = engine::PictureCodec::encodePng(icon);
        nlohmann::json games = nlohmann::json::array();
        for (int i = 1; i <= GAMES; ++i) {
            services_->folders().write(engine::Folder::Documents, "orvalomoreApps/10/" + std::to_string(i) + "/ico.ibm", png);
            games.push_back({{"campaign_id", 10}, {"id_game", i}, {"title", "Game number " + std::to_string(i)},
                             {"icon_url", "http://127.0.0.1:1/icon.png"}, {"featured", i % 7 == 0 ? 1 : 0}});
        }
        holder_ = std::make_unique<MoreGamesApp>("bench", nullptr);
        holder_->newGamesListFromServer({{"total", GAMES}, {"games", games}});
        holder_->show(host_.stage());
    }
    ~OpenPanel() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        holder_.reset();
        game::Platform::install(nullptr);
        services_.reset();
        std::filesystem::remove_all(folder_);
    }

    // A drag of 40 pixels a frame, turning back at each end of the list.
    void frame() {
        double y = dragY_ + direction_ * 40;
        if (y < 60 || y > 700) {
            direction_ = -direction_;
            y = dragY_ + direction_ * 40;
        }
        if (!pressed_) {
            engine::PointerEvent down(engine::PointerEvent::MOUSE_DOWN, 640, dragY_);
            host_.stage().dispatchEvent(down);
            pressed_ = true;
        }
        engine::PointerEvent move(engine::PointerEvent::MOUSE_MOVE, 640, y);
        host_.stage().dispatchEvent(move);
        dragY_ = y;
        holder_->view()->update();
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        engine::Renderer::render(cr_, host_.stage());
        cairo_surface_flush(surface_);
    }

private:
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / ("glintora-promo-bench-" + std::to_string(getpid()));
    engine::TestHost host_;
    game::GameContext context_;
    engine::Library library_{GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art"};
    std::optional<engine::Services> services_;
    std::unique_ptr<MoreGamesApp> holder_;
    cairo_surface_t* surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 768);
    cairo_t* cr_ = cairo_create(surface_);
    double dragY_ = 600;
    double direction_ = -1;
    bool pressed_ = false;
};

void BM_MoreGamesScrollFrame(benchmark::State& state) {
    OpenPanel panel;
    for (int i = 0; i < 30; ++i) panel.frame();  // the art cache and the text layouts
    for (auto _ : state) panel.frame();
}

}  // namespace

BENCHMARK(BM_MoreGamesScrollFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
