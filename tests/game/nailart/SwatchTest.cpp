#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "NailArtStage.h"
#include "engine/display/Raster.h"
#include "game/ui/widgets/GridPage.h"

namespace {

// The grid drawn alone where it stands on the stage, with every mark hidden.
std::unique_ptr<engine::Raster> drawnAlone(engine::Container& grid, engine::DisplayObject& stage) {
    std::vector<std::shared_ptr<engine::DisplayObject>> shown;
    for (int i = 0; i < grid.numChildren(); ++i)
        if (auto* item = grid.getChildAt(i)->asContainer())
            if (auto mark = item->getChildByName(game::GridPage::MARK); mark && mark->visible()) {
                mark->setVisible(false);
                shown.push_back(mark);
            }
    auto r = std::make_unique<engine::Raster>(1280, 768, true, 0);
    r->draw(grid, grid.concatenatedMatrix().then(stage.concatenatedMatrix().inverted()));
    for (auto& mark : shown) mark->setVisible(true);
    return r;
}

// The box of the pixels painted at least half solid in a square of the picture: what the player
// sees of the item in its cell (its clear hit square does not count; a backing drawn under it does).
engine::Rectangle paintedIn(const engine::Raster& r, const engine::Rectangle& cell) {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (int y = int(cell.y); y < int(cell.bottom()); ++y)
        for (int x = int(cell.x); x < int(cell.right()); ++x)
            if ((r.getPixel32(x, y) >> 24) >= 128) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    return x1 < 0 ? engine::Rectangle{} : engine::Rectangle{double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

std::vector<std::shared_ptr<engine::Container>> itemsOf(const engine::Container& grid) {
    std::vector<std::shared_ptr<engine::Container>> items;
    for (int i = 0; i < grid.numChildren(); ++i)
        if (auto item = std::dynamic_pointer_cast<engine::Container>(grid.getChildAt(i)))
            if (item->name().rfind(game::GridPage::ITEM_PREFIX, 0) == 0) items.push_back(item);
    return items;
}

}  // namespace

class Swatches : public NailArtStage {
protected:
    std::shared_ptr<game::GridPage> grid(const char* name) const {
        return std::dynamic_pointer_cast<game::GridPage>(child(std::string("bsMc.") + name));
    }
    // Names of the items of a grid whose mark shows.
    std::vector<std::string> marked(const char* name) const {
        std::vector<std::string> out;
        if (auto g = grid(name))
            for (auto& item : itemsOf(*g))
                if (auto mark = item->getChildByName(game::GridPage::MARK); mark && mark->visible()) out.push_back(item->name());
        return out;
    }
};

TEST_F(Swatches, EveryLengthDesignAndStickerReadsAtLeast80Across) {
    struct Page { int frame; const char* grid; size_t items; };
    for (const Page& p : {Page{1, "lengths", 6}, Page{2, "designs", 20}, Page{3, "designs", 20}, Page{4, "designs", 20},
                          Page{5, "decorations", 20}}) {
        SCOPED_TRACE("panel frame " + std::to_string(p.frame));
        ASSERT_NO_FATAL_FAILURE(showPanel(p.frame));
        auto g = grid(p.grid);
        ASSERT_NE(g, nullptr);
        auto items = itemsOf(*g);
        EXPECT_EQ(items.size(), p.items);
        auto picture = drawnAlone(*g, host.stage());
        // Each item's cell: the square round its centre that reaches half way to its nearest neighbour.
        for (auto& item : items) {
            engine::Point c = item->localToGlobal({0, 0});
            double half = 1e9;
            for (auto& other : items)
                if (other != item) {
                    engine::Point o = other->localToGlobal({0, 0});
                    half = std::min(half, std::max(std::abs(o.x - c.x), std::abs(o.y - c.y)) / 2);
                }
            engine::Rectangle b = paintedIn(*picture, {c.x - half, c.y - half, 2 * half, 2 * half});
            EXPECT_GE(b.width, 80) << item->name() << " reads " << b.width << " x " << b.height;
            EXPECT_GE(b.height, 80) << item->name() << " reads " << b.width << " x " << b.height;
        }
    }
}

TEST_F(Swatches, TheChosenLengthAndTheDesignInThePenAreMarked) {
    // On arrival the record's length is marked.
    int length = record()["zjLength"].get<int>();
    EXPECT_EQ(marked("lengths"), std::vector<std::string>{"g_1_" + std::to_string(length)});
    tapChild("bsMc.lengths.g_1_5");
    EXPECT_EQ(marked("lengths"), std::vector<std::string>{"g_1_5"});
    ASSERT_NO_FATAL_FAILURE(showPanel(3));
    tapChild("bsMc.designs.g_2_27");
    EXPECT_EQ(marked("designs"), std::vector<std::string>{"g_2_27"});
    // The eraser drops the pen, and the mark with it.
    tapChild("removeMc");
    EXPECT_TRUE(marked("designs").empty());
    // Back round to the lengths: a new page of the grid, still marked.
    ASSERT_NO_FATAL_FAILURE(showPanel(1));
    EXPECT_EQ(marked("lengths"), std::vector<std::string>{"g_1_5"});
}
