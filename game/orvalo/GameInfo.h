#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Raster;
}

namespace game::orvalo {

// One game of the more-games panel, from the service's list or from its cached info file.
struct GameInfo {
    long long campaign_id = 0;
    long long id_game = 0;
    std::string title;
    std::string icon_url;
    std::string icon_last_update;
    std::string market_url;
    int featured = 0;
    int priority = 0;
    bool icon_loaded = false;
    std::shared_ptr<engine::Raster> icon_bmp;
    int icon_load_try = 0;
    int icon_load_timer = 0;

    // Nothing unless campaign_id and id_game are whole numbers (they name cache folders);
    // icon_loaded is true only when the object says so.
    static std::optional<GameInfo> fromJson(const nlohmann::json& object);
    // The info file's object.
    nlohmann::json toJson() const;

    // campaign_id + "_" + id_game
    std::string key() const;
    // campaign_id + "/" + id_game + "/" + file
    std::string cachePath(const std::string& file) const;
    // "12_34" -> "12/34/info.jsn"; nothing unless both parts are whole numbers.
    static std::optional<std::string> infoPathOfKey(const std::string& key);

    // Compares version stamps digit by digit over the new one's length (a non-digit or a
    // missing character reads 0); the first difference decides.
    static bool isNewVersion(const std::string& newer, const std::string& older);
};

}  // namespace game::orvalo
