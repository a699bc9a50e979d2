#include "game/ui/widgets/ProgressBar.h"

#include <cmath>

namespace game {

void ProgressBar::initialize() {
    // The bar's frames are percentages, not an animation.
    if (auto bar = pBar()) bar->gotoAndStop(1);
}

void ProgressBar::showFrame(int frame) {
    if (auto bar = pBar()) bar->gotoAndStop(frame);
}

void ProgressBar::init(bool isMouseMc) {
    setVisible(true);
    showFrame(1);
    if (auto hint = mouseMc()) hint->setVisible(isMouseMc);
}

void ProgressBar::setPercent(double fraction) {
    double frame = std::floor(fraction * FULL_FRAME);
    if (std::isnan(frame)) return;
    if (frame >= FULL_FRAME) return finish();
    showFrame(frame < 1 ? 1 : int(frame));
}

void ProgressBar::finish() {
    setVisible(false);
    showFrame(1);
}

}  // namespace game
