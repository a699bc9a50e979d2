#include "game/ui/widgets/NailArtPanel.h"

#include "game/app/GameEntry.h"

namespace game {

namespace {

// The grid symbol a panel frame shows, and the grid's frame.
struct Page {
    const char* grid;
    int frame;
};
constexpr Page kPages[] = {{"元件57_288", 1}, {"元件16_267", 1}, {"元件16_267", 2}, {"元件16_267", 3}, {"元件85_335", 1}};
constexpr int kFrames = int(std::size(kPages));

}  // namespace

void NailArtPanel::initialize() {
    stop();
    for (int frame = 1; frame <= kFrames; ++frame)
        addFrameScript(frame, [this, frame] {
            if (frame >= FIRST_DESIGN_FRAME && frame <= LAST_DESIGN_FRAME) showDesignPage();
            warmNeighbours();
        });
}

void NailArtPanel::showDesignPage() {
    // The design grid outlives the frame change, so it is told its page rather than rebuilt.
    if (auto grid = requireChild<engine::Clip>(DESIGNS)) grid->gotoAndStop(currentFrame() - FIRST_DESIGN_FRAME + 1);
}

void NailArtPanel::warmNeighbours() {
    // The page button turns forward, from the last page to the first; a screen entered again starts on the first.
    int frame = currentFrame();
    warmPage(frame == kFrames ? 1 : frame + 1);
    warmPage(frame == 1 ? kFrames : frame - 1);
}

void NailArtPanel::warmPage(int frame) {
    // The grids are placed at the panel's origin, so they are drawn at the panel's scale.
    if (!stage() || frame < 1 || frame > kFrames) return;
    const Page& page = kPages[frame - 1];
    warmSymbolUnder(page.grid, page.frame, *this);
}

}  // namespace game
