#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/orvalo/utils/CachePlace.h"

namespace engine {
class DisplayObject;
}

namespace game::orvalo {

class InterstitialAdsView;
class PicLoader;

// The cross-promotion interstitial's data: the service's interstitial data (games with their
// creatives, and the frame template), kept whole and cached as "data.jst" in
// "orvalo/interstitialAds", and the screen ratio that picks the creative. Its view draws the
// advert from the data and its picture loader brings the pictures.
class InterstitialAds {
public:
    static constexpr const char* FOLDER = "orvalo/interstitialAds";
    static constexpr const char* DATA_FILE = "data.jst";

    // Receives the game shown (games[0] of the data).
    using ClickOperation = std::function<void(const nlohmann::json& game)>;

    InterstitialAds(std::string gameKey, ClickOperation click);
    ~InterstitialAds();
    InterstitialAds(const InterstitialAds&) = delete;
    InterstitialAds& operator=(const InterstitialAds&) = delete;

    // Accepts data with at least one game (logging and keeping the old data otherwise) and
    // caches it; `redraw` false leaves the advert on screen as it is until it closes. Data that
    // comes while the advert is up is drawn when it closes.
    void newGamesListFromServer(const nlohmann::json& data, bool redraw = true);
    // Shows the advert over the stage of `clip` after `delayMs`. False, with nothing shown, when
    // there is no data, its creative is not loaded, or an advert is already pending or up.
    bool show(engine::DisplayObject& clip, int delayMs);
    const std::optional<nlohmann::json>& DATA() const { return data_; }
    // The first game of the data, or nothing.
    const nlohmann::json* currentGame() const;
    bool drawn() const;
    int screenRatio() const { return screenRatio_; }
    const CachePlace& place() const { return place_; }
    // The creative was clicked: the click operation runs with the current game.
    void click();

    InterstitialAdsView& view() { return *view_; }
    PicLoader& loader() { return *loader_; }

    // 100 × (width / height) / (1280 / 960), truncated: 133 for 16:9, 100 for 4:3.
    static int ratioOf(int width, int height);
    // Data that can be shown: an object whose games list holds at least one object.
    static bool usable(const nlohmann::json& data);

private:
    std::string gameKey_;
    ClickOperation click_;
    CachePlace place_;
    int screenRatio_;
    std::optional<nlohmann::json> data_;
    std::unique_ptr<PicLoader> loader_;
    std::unique_ptr<InterstitialAdsView> view_;
};

}  // namespace game::orvalo
