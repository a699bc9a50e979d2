/*
 * Works out window rectangles in whole pixels and turns them to and from JSON text. choose() keeps
 * a remembered rectangle, trimmed to the screen that holds its middle, and otherwise falls back on
 * fitted(). parse() gives nothing for text it refuses, so its result can go straight into choose()
 * as the remembered place.
 */
#include "engine/host/WindowPlacement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

WindowPlacement WindowPlacement::fitted(const WindowPlacement& area, int aspectWidth, int aspectHeight) {
    // The tighter direction decides. An area of 1920 x 1080 at 4:3 allows 1632 / 4 = 408 across
    // but 918 / 3 = 306 down, so the window is 1224 x 918.
    double scale = std::min(area.width * kScreenShare / aspectWidth, area.height * kScreenShare / aspectHeight);
    // A hair over, so that a size that is whole on paper stays whole after the rounding of 0.85.
    int width = std::max(int(std::floor(aspectWidth * scale + 1e-6)), 1);
    int height = std::max(int(std::floor(aspectHeight * scale + 1e-6)), 1);
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

WindowPlacement WindowPlacement::choose(const std::optional<WindowPlacement>& remembered,
                                        const std::vector<WindowPlacement>& screens, int aspectWidth,
                                        int aspectHeight) {
    if (screens.empty()) return remembered.value_or(WindowPlacement{0, 0, aspectWidth, aspectHeight});
    if (remembered) {
        int midX = remembered->x + remembered->width / 2, midY = remembered->y + remembered->height / 2;
        for (const WindowPlacement& screen : screens) {
            if (!screen.contains(midX, midY)) continue;
            WindowPlacement placed = *remembered;
            placed.width = std::min(placed.width, screen.width);
            placed.height = std::min(placed.height, screen.height);
            // The size must be cut first: clamp needs a low bound no greater than the high one,
            // which holds only once the window is no wider than the screen.
            placed.x = std::clamp(placed.x, screen.x, screen.x + screen.width - placed.width);
            placed.y = std::clamp(placed.y, screen.y, screen.y + screen.height - placed.height);
            return placed;
        }
    }
    return fitted(screens.front(), aspectWidth, aspectHeight);
}

std::optional<WindowPlacement> WindowPlacement::parse(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    for (const char* key : {"x", "y", "width", "height"})
        if (!j.contains(key) || !j[key].is_number_integer()) return std::nullopt;
    WindowPlacement p{j["x"].get<int>(), j["y"].get<int>(), j["width"].get<int>(), j["height"].get<int>()};
    // The least height works out as 320 * 3 / 5 = 192.
    if (p.width < kMinimumWidth || p.height < kMinimumWidth * 3 / 5) return std::nullopt;
    return p;
}

std::string WindowPlacement::json() const {
    return nlohmann::json{{"x", x}, {"y", y}, {"width", width}, {"height", height}}.dump();
}

}  // namespace engine
