#include "game/ui/widgets/NailArtPanel.h"

#include <iterator>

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
            warmNext();
        });
}

void NailArtPanel::showDesignPage() {
    // The design grid outlives the frame change, so it is told its page rather than rebuilt.
    if (auto grid = requireChild<engine::Clip>(DESIGNS)) grid->gotoAndStop(currentFrame() - FIRST_DESIGN_FRAME + 1);
}

void NailArtPanel::warmNext() {
    // The page button turns forward, from the last page to the first. The page left behind was
    // just drawn, so its art is made already.
    int next = currentFrame() == kFrames ? 1 : currentFrame() + 1;
    if (!stage() || next < 1 || next > kFrames || !warmed_.insert(next).second) return;
    // The grids are placed at the panel's origin, so they are drawn at the panel's scale.
    const Page& page = kPages[next - 1];
    warmSymbolUnder(page.grid, page.frame, *this);
}

}  // namespace game
