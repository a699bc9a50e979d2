/*
 * Gives a picture a fixed design size from the start, so scaling needs no loaded picture.
 */
#include "game/orvalo/Background.h"

namespace game::orvalo {

Background::Background(const std::string& type) : horizontal_(type == "horizontal") {
    setName(horizontal_ ? "background_h" : "background_v");
    graphics().beginFill(0xFFFFFF, 0);
    graphics().drawRect(0, 0, designWidth(), designHeight());
    graphics().endFill();
}

void Background::load(const std::string& pictureUrl) {
    if (pictureUrl.empty()) return;
    thumb_.load(pictureUrl, *this, true, horizontal_);
}

// Each axis scales on its own: 780 x 300 shown at 390 x 300 gets 0.5 and 1.
void Background::sizeTo(double width, double height) {
    setScaleX(width / designWidth());
    setScaleY(height / designHeight());
}

}  // namespace game::orvalo
