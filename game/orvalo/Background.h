#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "engine/display/Container.h"
#include "game/orvalo/LoadThumb.h"

namespace game::orvalo {

// The background picture of a version-1 banner strip, from the authentication answer: 780 x 300
// with the upload image_h (horizontal) or 300 x 780 with image_v (vertical). An invisible
// rectangle keeps the design size until the picture arrives on top of it.
class Background : public engine::Container {
public:
    // `type` is "horizontal" or "vertical"; `pictureUrl` the picture's address ("" for none).
    explicit Background(const std::string& type);
    void load(const std::string& pictureUrl);

    bool horizontal() const { return horizontal_; }
    double designWidth() const { return horizontal_ ? LoadThumb::BACKGROUND_LONG : LoadThumb::BACKGROUND_SHORT; }
    double designHeight() const { return horizontal_ ? LoadThumb::BACKGROUND_SHORT : LoadThumb::BACKGROUND_LONG; }
    // Shows the background at width x height, through its design size.
    void sizeTo(double width, double height);
    bool loaded() const { return thumb_.picture() != nullptr; }

private:
    bool horizontal_;
    LoadThumb thumb_;
};

}  // namespace game::orvalo
