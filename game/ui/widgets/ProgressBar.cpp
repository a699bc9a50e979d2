/*
 * Turns a fraction into a frame of `pBar` and lets the fill glide from where it is seen to where
 * that frame puts it. setPercent picks the frame, and showFrame ends a running glide through
 * settle before it starts the next.
 */
#include "game/ui/widgets/ProgressBar.h"

#include <cmath>

#include "engine/display/Shape.h"
#include "engine/motion/Tween.h"
#include "game/app/Platform.h"

namespace game {

using engine::Tween;

void ProgressBar::initialize() {
    auto bar = pBar();
    if (!bar) return;
    // The bar's frames are percentages, not an animation.
    bar->gotoAndStop(1);
    auto track = std::make_shared<engine::Shape>();
    track->graphics().beginFill(0xFFFFFF);
    track->graphics().drawRoundRect(TRACK_X, TRACK_Y, TRACK_WIDTH, TRACK_HEIGHT, TRACK_HEIGHT);
    track->graphics().endFill();
    bar->setMask(track);
}

std::shared_ptr<engine::DisplayObject> ProgressBar::fill() const {
    auto bar = pBar();
    return bar && bar->numChildren() > 0 ? bar->getChildAt(0) : nullptr;
}

// Puts the fill at the end of a glide still running, so that showFrame can't take a midway
// position for the frame's own.
void ProgressBar::settle(engine::DisplayObject& fill) {
    if (glide_ && glide_->active()) {
        glide_->kill();
        fill.setX(glideX_);
        fill.setScaleX(glideScaleX_);
    }
    glide_.reset();
}

void ProgressBar::showFrame(int frame, bool glide) {
    auto bar = pBar();
    if (!bar) return;
    auto before = fill();
    // A new glide starts where the fill is seen now.
    double fromX = before ? before->x() : 0, fromScaleX = before ? before->scaleX() : 1;
    if (before) settle(*before);
    bar->gotoAndStop(frame);
    auto after = fill();
    // If the frame change brought another fill object, there is no earlier position to glide from
    // and it simply stands in place.
    if (!glide || !after || after != before) return;
    glideX_ = after->x();
    glideScaleX_ = after->scaleX();
    if (glideX_ == fromX && glideScaleX_ == fromScaleX) return;
    after->setX(fromX);
    after->setScaleX(fromScaleX);
    glide_ = Tween::to(Platform::motion(), after, GLIDE_SECONDS, {.x = glideX_, .scaleX = glideScaleX_});
}

void ProgressBar::init(bool isMouseMc) {
    setVisible(true);
    showFrame(1);
    if (auto hint = mouseMc()) hint->setVisible(isMouseMc);
}

// A fraction of 0.456 gives 45.6 and so frame 45; 0 or less gives frame 1, and 1.0 gives 100,
// which finishes.
void ProgressBar::setPercent(double fraction) {
    double frame = std::floor(fraction * FULL_FRAME);
    // NaN passes neither comparison below and has no int value, so the bar stays as it is.
    if (std::isnan(frame)) return;
    if (frame >= FULL_FRAME) return finish();
    showFrame(frame < 1 ? 1 : int(frame), true);
}

void ProgressBar::finish() {
    setVisible(false);
    showFrame(1);
}

}  // namespace game
