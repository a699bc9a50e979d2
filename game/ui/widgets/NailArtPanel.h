#pragma once

#include <set>

#include "engine/display/Clip.h"

namespace game {

// The paged selection panel of the nail-art screen: frame 1 the lengths, frames 2 to 4 the three
// pages of designs, frame 5 the decorations. The design grid spans frames 2 to 4 as one clip and
// shows the page of the panel's frame. On each page the art of the next page is made ahead on the
// art cache's worker, so that a turn finds its swatches made.
class NailArtPanel : public engine::Clip {
public:
    static constexpr int FIRST_DESIGN_FRAME = 2;
    static constexpr int LAST_DESIGN_FRAME = 4;
    static constexpr const char* DESIGNS = "designs";

    void initialize() override;

private:
    void showDesignPage();
    void warmNext();

    std::set<int> warmed_;  // the frames whose art was made ahead
};

}  // namespace game
