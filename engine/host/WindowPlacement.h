#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A window's place on the desktop in screen pixels, and the choice of where a window opens: where
// it was last time when that is still on a screen, else the largest window of the stage's shape
// that fits comfortably on the first screen, centred. Kept between runs as a small JSON object.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowPlacement&) const = default;

    // Of the usable area a window may cover at most this share in each direction.
    static constexpr double kScreenShare = 0.85;
    static constexpr int kMinimumWidth = 320;

    // The largest window of aspect `aspectWidth`:`aspectHeight` within kScreenShare of `area`, centred.
    static WindowPlacement fitted(const WindowPlacement& area, int aspectWidth, int aspectHeight);
    // `remembered` when its middle lies on one of `screens` (cut down to that screen and moved
    // onto it as needed), else fitted on the first screen; with no screen known, `remembered` or
    // a window of aspectWidth x aspectHeight pixels.
    static WindowPlacement choose(const std::optional<WindowPlacement>& remembered,
                                  const std::vector<WindowPlacement>& screens, int aspectWidth, int aspectHeight);

    // {"x":..,"y":..,"width":..,"height":..}; nothing for text that is not such an object with a
    // usable size.
    static std::optional<WindowPlacement> parse(std::string_view json);
    std::string json() const;

    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

}  // namespace engine
