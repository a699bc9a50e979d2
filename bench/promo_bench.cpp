// One frame of the open more-games panel while flings run through 300 games: the scroll, the
// rows recycled and redrawn, and the whole stage rendered. Icons are decoded once, when the list
// arrives; scrolling decodes nothing.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/display/Bitmap.h"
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
#include "game/orvalo/BannerStrip.h"
#include "game/orvalo/Frame1.h"
#include "game/orvalo/MoreGamesApp.h"
#include "game/orvalo/MoreGamesAppView.h"
#include "game/orvalo/OrValo.h"

namespace {

using namespace game::orvalo;

constexpr int GAMES = 300;

// The game's services on a fresh folder and the host's runtime, installed for the game, and the
// promotion client configured against an address that answers nothing.
class BenchDevice {
public:
    BenchDevice(const std::string& name, engine::TestHost& host)
        : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        host.runtime().setLibrary(&library_);
        game::Platform::installRuntime(&host.runtime());
        std::filesystem::remove_all(folder_);
        engine::Services::Options o;
        o.dataDir = folder_;
        services_.emplace(o);
        game::Platform::install(&*services_);
        OrValo::configure("http://127.0.0.1:1/", &library_);
    }
    ~BenchDevice() {
        game::Platform::installRuntime(nullptr);
        game::Platform::install(nullptr);
        services_.reset();
        std::filesystem::remove_all(folder_);
    }
    engine::Services& services() { return *services_; }

private:
    std::filesystem::path folder_;
    engine::Library library_{GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art"};
    std::optional<engine::Services> services_;
};

// A device whose cache already holds the 300 icons, and the panel open on a 1280 x 768 stage.
class OpenPanel {
public:
    OpenPanel() {
        engine::Raster icon(128, 128, true, 0xFFFF88AA);
        std::string png = engine::PictureCodec::encodePng(icon);
        nlohmann::json games = nlohmann::json::array();
        for (int i = 1; i <= GAMES; ++i) {
            device_.services().folders().write(engine::Folder::Documents, "orvalomoreApps/10/" + std::to_string(i) + "/ico.ibm", png);
            games.push_back({{"campaign_id", 10}, {"id_game", i}, {"title", "Game number " + std::to_string(i)},
                             {"icon_url", "http://127.0.0.1:1/icon.png"}, {"featured", i % 7 == 0 ? 1 : 0}});
        }
        holder_ = std::make_unique<MoreGamesApp>("bench", nullptr);
        holder_->newGamesListFromServer({{"total", GAMES}, {"games", games}});
        holder_->show(host_.stage());
    }

    // The pictures the records hold, by record: a decode while scrolling would replace one.
    std::vector<const engine::Raster*> icons() const {
        std::vector<const engine::Raster*> held;
        for (int i = 0; i < GAMES; ++i) held.push_back(holder_->getGameInfo(size_t(i))->icon_bmp.get());
        return held;
    }
    // How many rows on screen show a picture that is not their record's (a copy or a decode).
    int rowsWithOtherPictures() const {
        int other = 0;
        for (int i = 0; i < GAMES; ++i) {
            auto row = holder_->view()->rowOf(i);
            auto ico = row ? row->getChild<engine::Container>("ico") : nullptr;
            auto shown = ico ? ico->getChild<engine::Bitmap>("icon") : nullptr;
            if (shown && shown->raster() != holder_->getGameInfo(size_t(i))->icon_bmp) ++other;
        }
        return other;
    }
    ~OpenPanel() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        holder_.reset();
    }

    // Flings through the list: a drag of 100 pixels a frame for 6 frames, then 14 frames of the
    // fling alone, over and over, turning back at each end of the list.
    void frame() {
        const auto& scroll = holder_->view()->scroll();
        if (phase_ == 0) {
            if (!scroll.downVisible(GAMES)) direction_ = -1;  // at the end: back up
            if (!scroll.upVisible(GAMES)) direction_ = 1;     // at the start: on down
            dragY_ = direction_ > 0 ? 680 : 80;
            pointer(engine::PointerEvent::MOUSE_DOWN);
        } else if (phase_ <= 6) {
            dragY_ -= direction_ * 100;
            pointer(engine::PointerEvent::MOUSE_MOVE);
        } else if (phase_ == 7) {
            pointer(engine::PointerEvent::MOUSE_UP);
        }
        phase_ = (phase_ + 1) % 21;
        holder_->view()->update();
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        engine::Renderer::render(cr_, host_.stage());
        cairo_surface_flush(surface_);
    }
    int topIndex() const { return holder_->view()->scroll().topIndex(); }

private:
    void pointer(const char* type) {
        engine::PointerEvent event(type, 640, dragY_);
        host_.stage().dispatchEvent(event);
    }

    engine::TestHost host_;
    game::GameContext context_;
    BenchDevice device_{"glintora-promo-bench", host_};
    std::unique_ptr<MoreGamesApp> holder_;
    cairo_surface_t* surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 768);
    cairo_t* cr_ = cairo_create(surface_);
    double dragY_ = 680;
    int direction_ = 1;  // 1: later games come up
    int phase_ = 0;
};

void BM_MoreGamesScrollFrame(benchmark::State& state) {
    OpenPanel panel;
    for (int i = 0; i < 30; ++i) panel.frame();  // the art cache and the text layouts
    auto before = panel.icons();
    int furthest = 0;
    for (auto _ : state) {
        panel.frame();
        furthest = std::max(furthest, panel.topIndex());
    }
    state.counters["furthestTopRow"] = furthest;
    // Scrolling decodes nothing: every record keeps the picture decoded when the list came, and
    // the rows show those very pictures.
    auto after = panel.icons();
    int decoded = 0;
    for (size_t i = 0; i < before.size(); ++i) decoded += before[i] != after[i] || !after[i];
    state.counters["iconsDecodedWhileScrolling"] = decoded;
    state.counters["rowsWithOtherPictures"] = panel.rowsWithOtherPictures();
    if (decoded != 0 || panel.rowsWithOtherPictures() != 0) state.SkipWithError("scrolling decoded or copied icons");
}

// The banner carousel as the leave dialog shows it (586 x 225 at the lower middle of the stage),
// six games with their icons: each frame turns to the next game, ticks and draws the strip.
class OpenCarousel {
public:
    OpenCarousel() {
        nlohmann::json games = nlohmann::json::array();
        for (int i = 1; i <= 6; ++i)
            games.push_back({{"game_id", i}, {"campaign_id", 10}, {"name", "Banner game " + std::to_string(i)},
                             {"market_url", "market://details?id=game" + std::to_string(i)}});
        OrValo::banner().setNext({{"total", 6}, {"games", games}});
        auto icon = std::make_shared<engine::Raster>(256, 256, true, 0xFFFF88AA);
        for (auto& frame : OrValo::banner().nextFrames()) {
            auto picture = std::make_shared<engine::Bitmap>(icon, true);
            frame->holder()->addChild(picture);
            frame->pictureArrived(picture);
        }
        host_.stage().addChild(dialog_);
        OrValo::show("horizontal", 313, 455, 586, 225, *dialog_, 15, 15, 557, 197, 183);
        host_.step(4);
        clip_ = cairo_rectangle_int_t{313, 455, 586, 240};
    }
    ~OpenCarousel() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        OrValo::hide();
    }
    bool shown() const { return OrValo::banner().shown(); }

    void frame() {
        OrValo::banner().showGame(1);
        host_.step();
        cairo_save(cr_);
        cairo_rectangle(cr_, clip_.x, clip_.y, clip_.width, clip_.height);
        cairo_clip(cr_);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        engine::Renderer::render(cr_, host_.stage());
        cairo_restore(cr_);
        cairo_surface_flush(surface_);
    }

private:
    engine::TestHost host_;
    game::GameContext context_;
    BenchDevice device_{"glintora-banner-bench", host_};
    std::shared_ptr<engine::Container> dialog_ = std::make_shared<engine::Container>();
    cairo_rectangle_int_t clip_{};
    cairo_surface_t* surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 768);
    cairo_t* cr_ = cairo_create(surface_);
};

void BM_BannerCarouselFrame(benchmark::State& state) {
    OpenCarousel carousel;
    if (!carousel.shown()) {
        state.SkipWithError("the carousel did not show");
        return;
    }
    for (int i = 0; i < 30; ++i) carousel.frame();  // the art cache and the text layouts
    for (auto _ : state) carousel.frame();
}

}  // namespace

BENCHMARK(BM_MoreGamesScrollFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BannerCarouselFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
