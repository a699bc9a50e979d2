#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "NailArtStage.h"
#include "engine/display/Stage.h"
#include "engine/render/ArtCache.h"
#include "engine/library/Library.h"
#include "engine/render/Renderer.h"
#include "engine/render/SvgArt.h"
#include "engine/render/SvgDocument.h"
#include "game/app/Platform.h"

namespace {

// The nail-art screen drawn frame by frame as the window draws it, with the art the worker makes
// taken in before each turn of the panel.
class PanelWarm : public NailArtStage {
protected:
    void SetUp() override {
        NailArtStage::SetUp();
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, host.stage().stageWidth(), host.stage().stageHeight());
    }
    void TearDown() override {
        cairo_surface_destroy(surface_);
        NailArtStage::TearDown();
    }
    engine::ArtCache& cache() { return host.stage().artCache(); }
    void frame() {
        cache().beginFrame(host.now());
        cairo_t* cr = cairo_create(surface_);
        engine::Renderer::render(cr, host.stage());
        cairo_destroy(cr);
    }
    // Turns the panel once and draws the frames a player sees until the new page has held;
    // how many rasters those frames made.
    size_t turnAndDraw() {
        cache().finishWarming();
        for (int i = 0; i < 3; ++i) frame();
        size_t before = cache().rasterisations();
        auto at = centreOf("selectBtn");
        host.down(at.x, at.y);
        host.step();
        frame();
        host.up(at.x, at.y);
        host.step();
        for (int i = 0; i < 3; ++i) frame();
        return cache().rasterisations() - before;
    }

private:
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace

// Each page's swatches are drawn scaled inside their grid: made ahead at the screen's scale only,
// they would each be made again on the frame the turned page first holds.
TEST_F(PanelWarm, EveryTurnFindsTheNextPageMadeAtTheScaleItIsDrawnAt) {
    frame();
    for (int turn = 1; turn <= 5; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        EXPECT_EQ(turnAndDraw(), 0u);
    }
    EXPECT_EQ(clip("bsMc")->currentFrame(), 1) << "five turns come back to the lengths";
}

namespace {

struct Drawn {
    std::string piece;  // file name and element
    double scale;
    double pixels;
};

// The art under `object` that the screen draws, at its scale on the stage.
void drawnArt(const engine::DisplayObject& object, std::vector<Drawn>& out) {
    if (!object.visible()) return;
    if (auto* art = dynamic_cast<const engine::SvgArt*>(&object); art && art->document() && !art->empty()) {
        engine::Matrix m = object.concatenatedMatrix();
        double scale = std::hypot(m.a, m.b);
        engine::Rectangle ink = art->contentBounds(true);
        out.push_back({std::filesystem::path(art->document()->name()).filename().string() + "#" + art->elementId(),
                       scale, ink.width * ink.height * scale * scale});
    }
    if (auto* container = object.asContainer())
        for (const auto& child : container->children()) drawnArt(*child, out);
}

}  // namespace

// The nail-art screen's large art (the hand and its shadow, drawn at 0.72 inside the hand clip)
// is made ahead at the scale it is drawn at: made at scale 1, the screen's first frames would
// resample it down, and then make it again on the worker.
TEST_F(PanelWarm, TheScreensLargeArtIsMadeAheadAtTheScaleItIsDrawnAt) {
    std::vector<Drawn> drawn;
    drawnArt(host.stage(), drawn);
    auto pieces = game::Platform::library()->artPiecesAt("RootScene", "game3");
    int large = 0;
    for (const Drawn& d : drawn) {
        if (d.pixels < engine::ArtCache::kWarmMinPixels) continue;
        ++large;
        bool listed = std::any_of(pieces.begin(), pieces.end(), [&d](const engine::ArtCache::WarmPiece& p) {
            return std::filesystem::path(p.path).filename().string() + "#" + p.element == d.piece &&
                   std::abs(p.scale - d.scale) < 1e-9;
        });
        EXPECT_TRUE(listed) << d.piece << " drawn at " << d.scale;
    }
    EXPECT_GE(large, 3) << "the background, the hand and its shadow";
}
