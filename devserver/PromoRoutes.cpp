/*
 * Answers the calls to /promo/index.php according to their "r" parameter and serves the pictures
 * those answers point to. The handler passes the route to answer(), which picks a builder; the
 * three lists of games start from promotable(), and authenticate() bundles them into one reply.
 * The JSON files are read again for each request, so an edit shows in the next answer. The mode in
 * service.json is applied in the handler, around the builders.
 */
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "devserver/RequestLog.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

using nlohmann::json;

// The promotion service's sample data: games.json (the games, their keys and packages, the
// banner settings), interstitial.json (the frame template and the creative sets) and, when
// present, service.json {"answers": "normal" | "garbage" | "refuse"} to make the service answer
// with text that is not JSON, or refuse every game key.
struct PromoData {
    std::filesystem::path folder;

    // A missing file reads as an empty object, so callers that use value() get their defaults;
    // without service.json the mode is "normal".
    json read(const char* file) const {
        std::ifstream in(folder / file);
        if (!in) return json::object();
        return json::parse(in, nullptr, false);
    }
    std::string answers() const { return read("service.json").value("answers", "normal"); }
};

std::string param(const httplib::Request& request, const char* name) {
    return request.has_param(name) ? request.get_param_value(name) : "";
}

bool isGameKey(const std::string& key) { return std::regex_match(key, std::regex("[0-9a-f]{32}")); }

std::set<std::string> installedKeys(const httplib::Request& request) {
    std::set<std::string> keys;
    std::stringstream list(param(request, "installed_games"));
    // "a,b" gives two keys; an empty or absent list gives none, because getline fails at once.
    for (std::string key; std::getline(list, key, ',');) keys.insert(key);
    return keys;
}

// Built from the request's own Host header, so pictures are fetched from the host and port the
// device used for this call.
std::string uploads(const httplib::Request& request) {
    return "http://" + request.get_header_value("Host") + "/promo/images/uploads/";
}

// The sample games that are not installed on the asking device, in the data's order.
std::vector<json> promotable(const json& games, const httplib::Request& request) {
    auto installed = installedKeys(request);
    std::vector<json> out;
    if (!games.is_array()) return out;
    // The asking game is left out too, by its "key" parameter: with games a, b and c on file,
    // installed_games=a and key=b leave only c. A game without a key counts as "", so it is
    // dropped when the request names no key.
    for (const auto& game : games)
        if (!installed.contains(game.value("key", "")) && game.value("key", "") != param(request, "key")) out.push_back(game);
    return out;
}

json moreApps(const PromoData& data, const httplib::Request& request) {
    json games = json::array();
    for (const auto& g : promotable(data.read("games.json")["games"], request))
        games.push_back({{"campaign_id", g["campaign_id"]}, {"id_game", g["id_game"]}, {"title", g["title"]},
                         {"icon_url", uploads(request) + g.value("icon", "")}, {"icon_last_update", g["icon_last_update"]},
                         {"market_url", g["market_url"]}, {"priority", g["priority"]}, {"featured", g["featured"]}});
    return {{"total", games.size()}, {"games", games}};
}

json banners(const PromoData& data, const httplib::Request& request) {
    json games = json::array();
    for (const auto& g : promotable(data.read("games.json")["games"], request)) {
        // Keeps the first six in the data's order; total is counted after this cut, so nine
        // candidates give a total of 6.
        if (games.size() == 6) break;
        games.push_back({{"game_id", g["id_game"]}, {"icon", g["icon"]}, {"campaign_id", g["campaign_id"]},
                         {"market_url", g["market_url"]}, {"name", g["title"]}});
    }
    return {{"total", games.size()}, {"games", games}};
}

json interstitials(const PromoData& data, const httplib::Request& request) {
    json sample = data.read("interstitial.json");
    json byId = json::object();
    // Ids become text because JSON object keys are strings; if two games share an id, the later
    // one replaces the earlier.
    for (const auto& g : promotable(data.read("games.json")["games"], request)) byId[std::to_string(g.value("id_game", 0))] = g;
    json games = json::array();
    for (const auto& promoted : sample.value("games", json::array())) {
        auto game = byId.find(std::to_string(promoted.value("id_game", 0)));
        // Order and creatives come from interstitial.json, campaign and market address from
        // games.json. A promoted game that is installed, or not listed in games.json, is skipped.
        if (game == byId.end()) continue;
        json sets = json::array();
        for (const auto& s : promoted.value("creative_set", json::array()))
            sets.push_back({{"ratio", s["ratio"]}, {"creative_url", uploads(request) + s.value("creative", "")}});
        games.push_back({{"campaign_id", (*game)["campaign_id"]}, {"game_id", promoted["id_game"]},
                         {"interstitial_creative_id", promoted["interstitial_creative_id"]},
                         {"market_url", (*game)["market_url"]}, {"creative_set", sets}});
    }
    return {{"frame_template", sample.value("frame_template", json::object())}, {"games", games}};
}

json authenticate(const PromoData& data, const httplib::Request& request) {
    json games = data.read("games.json");
    // Only the form of the key is tested, 32 digits or lower-case letters a to f; it is not looked
    // up in games.json, so an unlisted key is accepted too.
    if (!isGameKey(param(request, "key"))) return {{"success", false}, {"master_id", 0}};
    return {{"success", true},
            {"master_id", games.value("master_id", 1)},
            {"banners", banners(data, request)},
            {"moreapps", moreApps(data, request)},
            {"interstitials", interstitials(data, request)},
            {"banner_version", games.value("banner_version", 2)},
            {"banner_align", games.value("banner_align", 0)},
            {"image_h", games.value("image_h", "")},
            {"image_v", games.value("image_v", "")}};
}

json packageRemoved(const PromoData& data, const httplib::Request& request) {
    json keys = json::array();
    for (const auto& g : data.read("games.json").value("games", json::array()))
        if (g.value("package", "") == param(request, "package_id")) keys.push_back(g["key"]);
    return {{"keys", keys}};
}

json answer(const PromoData& data, const std::string& route, const httplib::Request& request) {
    if (route == "getAuth/index") return authenticate(data, request);
    if (route == "campaign/viewMoreapps") return moreApps(data, request);
    if (route == "campaign/view") return banners(data, request);
    if (route == "sendData/interstitialImpression")
        return {{"result", "ok"}, {"interstitials", interstitials(data, request)}};
    if (route == "sendData/packageRemove") return packageRemoved(data, request);
    // The exact sendData routes have to be tested before this prefix, which would otherwise answer
    // them with a plain ok.
    if (route.rfind("sendData/", 0) == 0) return {{"result", "ok"}};
    // Null marks an unknown route; the handler turns it into a 404.
    return nullptr;
}

std::string contentType(const std::string& name) {
    if (name.ends_with(".png")) return "image/png";
    if (name.ends_with(".jpg") || name.ends_with(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

}  // namespace

void addPromoRoutes(httplib::Server& server, const std::filesystem::path& data, RequestLog& log) {
    PromoData promo{data / "promo"};
    // The sample data is captured by copy because the handler runs after this function has
    // returned; the log is held by reference and must outlive the handlers.
    auto api = [promo, &log](const httplib::Request& request, httplib::Response& response) {
        response.status = 200;
        std::string route = param(request, "r");
        std::string mode = promo.answers();
        // Garbage mode skips the builders and leaves body null, so its branch below must come
        // before the is_null() test, or the answer would be a 404.
        json body = mode == "garbage" ? json() : answer(promo, route, request);
        // Refusal replaces the key check's answer alone; other routes still answer normally.
        if (mode == "refuse" && route == "getAuth/index") body = {{"success", false}, {"master_id", 0}};
        if (mode == "garbage") {
            response.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html");
        } else if (body.is_null()) {
            response.status = 404;
            response.set_content(R"({"error":"unknown route"})", "application/json");
        } else {
            response.set_content(body.dump(), "application/json");
        }
        log.request(request, response.status, {{"service", "promo"}, {"route", route}});
    };
    server.Get("/promo/index.php", api);
    server.Post("/promo/index.php", api);
    // The name holds no slash and cannot start with a dot, so ".." does not match and the file is
    // looked for directly in uploads.
    server.Get(R"(/promo/images/uploads/([A-Za-z0-9_-][A-Za-z0-9_.-]*))",
               [promo, &log](const httplib::Request& request, httplib::Response& response) {
                   response.status = 200;
                   std::string name = request.matches[1];
                   std::ifstream in(promo.folder / "images" / "uploads" / name, std::ios::binary);
                   if (!in) {
                       response.status = 404;
                   } else {
                       std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                       response.set_content(bytes, contentType(name));
                   }
                   log.request(request, response.status, {{"service", "promo"}, {"picture", name}});
               });
}

}  // namespace devserver
