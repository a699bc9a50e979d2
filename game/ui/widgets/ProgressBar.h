#pragma once

#include <memory>

#include "engine/display/Clip.h"

namespace engine {
class Tween;
}

namespace game {

// The hand-care stage's progress bar: `pBar` shows the percentage as its frame (1 to 100) and
// `mouseMc` is a pointer hint that says "rub here". The fill glides to each new percentage and
// shows only inside the track.
class ProgressBar : public engine::Clip {
public:
    static constexpr int FULL_FRAME = 100;
    static constexpr double GLIDE_SECONDS = 0.5;
    // The inside of the track (care/menu.svg#care_bar_back), in the bar's space: the fill shows
    // only there, so a short fill never pokes out past the rounded cap.
    static constexpr double TRACK_X = 7, TRACK_Y = -13, TRACK_WIDTH = 506, TRACK_HEIGHT = 26;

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
    // The fill the frames move; null when the bar has no art.
    std::shared_ptr<engine::DisplayObject> fill() const;
    // `glide`: the fill tweens from where it is to the frame's look; otherwise it jumps.
    void showFrame(int frame, bool glide = false);
    // Ends a running glide with the fill at its frame's look.
    void settle(engine::DisplayObject& fill);

    std::shared_ptr<engine::Tween> glide_;
    double glideX_ = 0;
    double glideScaleX_ = 1;
};

}  // namespace game
