#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Bitmap;
class Container;
class HttpRequest;
}  // namespace engine

namespace game::orvalo {

class Frame1;

// Loads one picture of the banner strip from the promotion service into a holder: an icon at
// size x size, or a background at 780 x 300 (horizontal) or 300 x 780 (vertical), smoothed. An
// icon frame given to the load is told when its picture arrived. A failed load logs "Error: "
// and the reason, and leaves the holder as it was.
class LoadThumb {
public:
    static constexpr double BACKGROUND_LONG = 780;
    static constexpr double BACKGROUND_SHORT = 300;

    LoadThumb() = default;
    ~LoadThumb();
    LoadThumb(const LoadThumb&) = delete;
    LoadThumb& operator=(const LoadThumb&) = delete;

    void load(const std::string& url, engine::Container& holder, bool background = false, bool horizontal = false,
              double size = 192, Frame1* frame = nullptr);

    // The picture once it arrived (none before, or after a failure).
    const std::shared_ptr<engine::Bitmap>& picture() const { return picture_; }

private:
    void arrived(bool ok, const std::string& body, const std::string& error);

    std::string url_;
    std::weak_ptr<engine::Container> holder_;
    bool background_ = false;
    bool horizontal_ = false;
    double size_ = 192;
    Frame1* frame_ = nullptr;
    std::shared_ptr<engine::HttpRequest> request_;
    std::shared_ptr<engine::Bitmap> picture_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game::orvalo
