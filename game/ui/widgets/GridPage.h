#pragma once

#include <string>

#include "engine/display/Clip.h"

namespace game {

// A grid of selection items, one page per frame: it stands on the page it is sent to, and the
// items of that page (children named "g_...") take the pointer as a whole, so a press names the
// item and not a part of its picture. The chosen item shows its child "mark" (hidden on every
// other item), on whichever page it is shown.
class GridPage : public engine::Clip {
public:
    static constexpr const char* ITEM_PREFIX = "g_";
    static constexpr const char* MARK = "mark";

    void initialize() override;
    // Marks the item of that name as chosen; "" marks none.
    void select(const std::string& item);

private:
    void settle();
    void showMark();

    std::string selected_;
};

}  // namespace game
