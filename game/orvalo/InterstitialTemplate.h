#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/geom/Point.h"

namespace game::orvalo {

// The interstitial's layout template (the data's frame_template), read with a default for every
// key that is missing or unusable, so that any template gives an advert that fits the screen.
// Positions are in the 1280 x 960 design space the advert is laid out in.
class InterstitialTemplate {
public:
    static constexpr double DESIGN_WIDTH = 1280;
    static constexpr double DESIGN_HEIGHT = 960;
    static constexpr int BORDER = 2;
    static constexpr double DEFAULT_FILL = 80;

    double fillWidth = DEFAULT_FILL;
    double fillHeight = DEFAULT_FILL;
    double xOffset = 0;
    double yOffset = 0;
    std::string xAlign;
    std::string yAlign;
    uint32_t bgColor = 0x000000;
    double bgAlpha = 100;
    double btnCloseX = 96;
    double btnCloseY = 4;
    double btnCloseScale = 0;  // 0: the picture's own size
    nlohmann::json picFrame = "default";
    nlohmann::json picBtnClose = "default";
    nlohmann::json additionalElements = nlohmann::json::array();
    // What was missing or unusable, and what was used instead; empty for a sound template.
    std::vector<std::string> problems;

    static InterstitialTemplate read(const nlohmann::json& frameTemplate);

    // The frame's size, truncated to whole design pixels.
    int frameWidth() const;
    int frameHeight() const;
    // Where the creative goes (inside the frame's border) and where the frame goes.
    engine::Point creativePosition() const;
    engine::Point framePosition() const;
    // The frame and close pictures for a screen ratio: a built-in name or a URL of the lists.
    std::string framePicture(int screenRatio) const;
    std::string closePicture(int screenRatio) const;

    // 177 for screens wider than a ratio of 123, else 150.
    static int nearestBuiltIn(int screenRatio) { return screenRatio > 123 ? 177 : 150; }
    // The entry of a creative set nearest the screen ratio (on a tie the later one; a distance of
    // 1000 or more never wins; with none the first entry), or null for an empty set.
    static const nlohmann::json* nearestCreative(const nlohmann::json& creativeSet, int screenRatio);
    // The URL of the list nearest the screen ratio by the ratio in its name, the first with none.
    static std::string nearestUrl(const nlohmann::json& urls, int screenRatio);
    // The three characters before a URL's last four ("..._177.png" gives 177); 0 when not digits.
    static int ratioOfUrl(const std::string& url);
    // A number, or a text that holds one; nothing otherwise.
    static std::optional<double> number(const nlohmann::json& value);
};

}  // namespace game::orvalo
