#pragma once

#include <string>
#include <unordered_map>

namespace engine {
class TextField;
}

namespace game::orvalo {

// Fits a game's title into its row's field as plain text (markup shows as it stands): at the
// field's own size when it fits, else a smaller size down to MIN_SIZE, else cut at a character
// with an ellipsis. Fits are kept per title, so that rows recycled while scrolling measure nothing.
class MoreGamesAppTitle {
public:
    static constexpr double MIN_SIZE = 24;
    static constexpr double SIZE_STEP = 2;
    static constexpr const char* ELLIPSIS = "\u2026";

    struct Fit {
        std::string text;
        double size = 0;
        double top = 0;  // below the field's designed top, to stand in the middle of its box
        bool cut = false;
    };

    // Shows `title` in `field`, in the middle of the field's box. The fields of every row are
    // made from one symbol: the designed size and place are taken from the first.
    const Fit& show(engine::TextField& field, const std::string& title);

private:
    Fit measure(engine::TextField& field, const std::string& title) const;
    Fit fitted(engine::TextField& field, std::string text, double size, bool cut) const;
    bool fits(engine::TextField& field, const std::string& text, double size) const;

    double designSize_ = 0;
    double designY_ = 0;
    std::unordered_map<std::string, Fit> fits_;
};

}  // namespace game::orvalo
