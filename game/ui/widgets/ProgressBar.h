#pragma once

#include <memory>

#include "engine/display/Clip.h"

namespace game {

// The hand-care stage's progress bar: `pBar` shows the percentage as its frame (1 to 100) and
// `mouseMc` is a pointer hint that says "rub here".
class ProgressBar : public engine::Clip {
public:
    static constexpr int FULL_FRAME = 100;

    void initialize() override;

    // Shows the bar at frame 1, with the pointer hint only if isMouseMc.
    void init(bool isMouseMc = true);
    // Frame = whole part of fraction x 100 (at least 1); at 100 or more the bar is done and hides.
    void setPercent(double fraction);
    // Hides the bar and resets it to frame 1.
    void finish();

    std::shared_ptr<engine::Clip> pBar() const { return getChild<engine::Clip>("pBar"); }
    std::shared_ptr<engine::DisplayObject> mouseMc() const { return getChildByName("mouseMc"); }

private:
    void showFrame(int frame);
};

}  // namespace game
