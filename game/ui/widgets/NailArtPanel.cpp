#include "game/ui/widgets/NailArtPanel.h"

namespace game {

void NailArtPanel::initialize() {
    stop();
    for (int frame = FIRST_DESIGN_FRAME; frame <= LAST_DESIGN_FRAME; ++frame)
        addFrameScript(frame, [this] { showDesignPage(); });
}

void NailArtPanel::showDesignPage() {
    // The design grid outlives the frame change, so it is told its page rather than rebuilt.
    if (auto grid = requireChild<engine::Clip>(DESIGNS)) grid->gotoAndStop(currentFrame() - FIRST_DESIGN_FRAME + 1);
}

}  // namespace game
