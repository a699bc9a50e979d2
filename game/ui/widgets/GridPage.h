#pragma once

#include "engine/display/Clip.h"

namespace game {

// A grid of selection items, one page per frame: it stands on the page it is sent to, and the
// items of that page (children named "g_...") take the pointer as a whole, so a press names the
// item and not a part of its picture.
class GridPage : public engine::Clip {
public:
    static constexpr const char* ITEM_PREFIX = "g_";

    void initialize() override;

private:
    void settle();
};

}  // namespace game
