#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/motion/DelayedCall.h"

namespace game::orvalo {

class Background;
class Frame1;

// Where the banner strip goes: its box in the host clip, the box of the icons inside the strip,
// and the thumbnail size (0: computed).
struct BannerPlacement {
    std::string type;  // "horizontal" or "vertical"
    double x = 0, y = 0, width = 0, height = 0;
    std::weak_ptr<engine::Container> host;
    double containerX = 0, containerY = 0, containerWidth = 0, containerHeight = 0;
    double thumbSize = 0;
};

// The banner strip of the promotion client: the banner data shown now and the data for the next
// show with their icon frames, the two backgrounds, and the strip itself, either three icons over
// a background (version 1) or the carousel McOrvaloBanner showing one game at a time, changing
// every five seconds and at its left and right buttons (version 2).
class BannerStrip {
public:
    static constexpr int SHOW_DELAY_MS = 100;
    static constexpr double CAROUSEL_SECONDS = 5;
    static constexpr double CAROUSEL_WIDTH = 290;   // 340 - 50
    static constexpr double CAROUSEL_HEIGHT = 240;  // 200 + 40
    static constexpr double CAROUSEL_ICON = 140;
    static constexpr double NAME_SIZE = 15;
    static constexpr const char* TYPE_ERROR =
        "OrValo.construct: You need enter a valid type, it can be 'horizontal' or 'vertical'.";

    BannerStrip() = default;
    ~BannerStrip();
    BannerStrip(const BannerStrip&) = delete;
    BannerStrip& operator=(const BannerStrip&) = delete;

    // New banner data from the service: it becomes the next data, with its icon frames (any
    // frames of earlier next data that no show took are dropped with it).
    void setNext(const nlohmann::json& data);
    // The backgrounds from a successful authentication answer.
    void makeBackgrounds(const nlohmann::json& answer);
    // Places the strip: 100 ms later the next data (if it has games) becomes the current data
    // and is built for the client's banner version and alignment; `then` runs in every case
    // (the next campaign request). The caller takes down a strip that is up first.
    void show(BannerPlacement placement, std::function<void()> then);
    // Drops the current data and icons and removes the strip.
    void hide();
    // An icon finished loading: an open carousel shows its game again, without the effect.
    void iconLoaded(Frame1& frame);

    // What the tests and the leave dialog look at.
    const nlohmann::json& next() const { return next_; }
    const nlohmann::json& current() const { return current_; }
    const std::vector<std::shared_ptr<Frame1>>& currentFrames() const { return currentFrames_; }
    const std::vector<std::shared_ptr<Frame1>>& nextFrames() const { return nextFrames_; }
    const BannerPlacement& placement() const { return placement_; }
    const std::shared_ptr<engine::Container>& container() const { return container_; }
    const std::shared_ptr<engine::Container>& hitArea() const { return hitArea_; }
    const std::shared_ptr<engine::Clip>& carousel() const { return carousel_; }
    Background* background(bool horizontal) const { return (horizontal ? backgroundH_ : backgroundV_).get(); }
    bool pending() const { return pending_.pending(); }
    bool shown() const { return container_ && container_->parent(); }
    int index() const { return index_; }
    double pause() const { return pause_; }
    double time() const { return time_; }

    // One frame of the carousel (normally from its enterFrame).
    void carouselTick();
    // Shows the game `step` (-1, 0, +1) from the current one.
    void showGame(int step, bool effect = true);

private:
    void build();
    void buildVersion1();
    void buildVersion2();
    void removeStrip();
    void makeStrip(engine::Container& host);
    void makeCarousel();
    void placeCarousel();
    void frameClicked(Frame1& frame);
    bool carouselOnStage() const;
    std::vector<std::shared_ptr<Frame1>> makeFrames(const nlohmann::json& games);

    nlohmann::json current_;
    nlohmann::json next_;
    std::vector<std::shared_ptr<Frame1>> currentFrames_;
    std::vector<std::shared_ptr<Frame1>> nextFrames_;
    std::shared_ptr<Background> backgroundH_;
    std::shared_ptr<Background> backgroundV_;
    BannerPlacement placement_;
    engine::DelayedCall pending_;
    std::shared_ptr<engine::Container> container_;
    std::shared_ptr<engine::Container> hitArea_;
    std::shared_ptr<engine::Clip> carousel_;
    engine::ListenerId carouselTick_ = 0;
    int index_ = 0;
    double pause_ = 0;
    double time_ = 0;
    std::set<std::string> impressions_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game::orvalo
