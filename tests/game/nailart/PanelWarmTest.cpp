#include <gtest/gtest.h>

#include <cairo.h>

#include "NailArtStage.h"
#include "engine/display/Stage.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Renderer.h"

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
