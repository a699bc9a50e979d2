/*
 * Turns a game entry from JSON into a GameInfo and back, and derives the names under which it is
 * cached. Reading is lenient: a field of the wrong kind becomes empty or 0, while an unusable id
 * rejects the whole entry.
 */
#include "game/orvalo/GameInfo.h"

#include <cmath>

#include "game/orvalo/utils/Ids.h"

namespace game::orvalo {

namespace {

std::string text(const nlohmann::json& o, const char* key) {
    const auto& v = Ids::field(o, key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return Ids::asReceived(v).value_or("");
    return "";
}

int whole(const nlohmann::json& o, const char* key) {
    const auto& v = Ids::field(o, key);
    if (v.is_number()) {
        double d = v.get<double>();
        // The limit is there because casting a double outside the range of int is undefined; 2.9
        // gives 2 and 5e9 gives 0.
        return std::isfinite(d) && std::fabs(d) < 1e9 ? int(d) : 0;
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        try {
            // Reads the leading digits, so "12px" gives 12; text with no number in front, or one
            // too big, throws and gives 0.
            return std::stoi(v.get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

bool isDigits(const std::string& s) {
    if (s.empty() || s.size() > 18) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<GameInfo> GameInfo::fromJson(const nlohmann::json& o) {
    auto campaign = Ids::wholeNumber(Ids::field(o, "campaign_id"));
    auto game = Ids::wholeNumber(Ids::field(o, "id_game"));
    if (!campaign || !game) return std::nullopt;
    GameInfo g;
    g.campaign_id = *campaign;
    g.id_game = *game;
    g.title = text(o, "title");
    g.icon_url = text(o, "icon_url");
    g.icon_last_update = text(o, "icon_last_update");
    g.market_url = text(o, "market_url");
    g.featured = whole(o, "featured");
    g.priority = whole(o, "priority");
    const auto& loaded = Ids::field(o, "icon_loaded");
    g.icon_loaded = loaded.is_boolean() && loaded.get<bool>();
    return g;
}

// icon_loaded is written as true whatever the field holds, so an entry read back from this object
// counts as loaded.
nlohmann::json GameInfo::toJson() const {
    return {{"campaign_id", campaign_id}, {"id_game", id_game},       {"title", title},
            {"icon_url", icon_url},       {"icon_last_update", icon_last_update},
            {"market_url", market_url},   {"featured", featured},     {"priority", priority},
            {"icon_loaded", true},        {"icon_load_try", icon_load_try}};
}

std::string GameInfo::key() const { return std::to_string(campaign_id) + "_" + std::to_string(id_game); }

std::string GameInfo::cachePath(const std::string& file) const {
    return std::to_string(campaign_id) + "/" + std::to_string(id_game) + "/" + file;
}

std::optional<std::string> GameInfo::infoPathOfKey(const std::string& key) {
    auto sep = key.find('_');
    if (sep == std::string::npos) return std::nullopt;
    std::string first = key.substr(0, sep), second = key.substr(sep + 1);
    // Digits only, so no slash or dot from the key can reach the path; a second underscore fails
    // here as well.
    if (!isDigits(first) || !isDigits(second)) return std::nullopt;
    return first + "/" + second + "/info.jsn";
}

bool GameInfo::isNewVersion(const std::string& newer, const std::string& older) {
    auto digit = [](const std::string& s, size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 0; };
    // The position decides, not the value of a number: "1.10" against "1.9" compares 1 with 9 at
    // index 2 and gives false, so stamps need fields of fixed width. Equal stamps give false.
    for (size_t i = 0; i < newer.size(); ++i) {
        int a = digit(newer, i), b = digit(older, i);
        if (a != b) return a > b;
    }
    return false;
}

}  // namespace game::orvalo
