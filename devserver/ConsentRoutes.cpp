// The consent server's routes under /consent/: the popup script, the report of the consent values
// (both on consent.php, told apart by the script request's "application_id"), the privacy page
// and the cookie check, answered from `data`/consent. An optional `data`/consent/delays.json
// ({"scriptMs": N, "pageMs": N, "cookieMs": N}) holds answers back, to try slow networks.
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/RequestLog.h"
#include "devserver/Routes.h"

namespace devserver {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// How long to hold an answer back, from delays.json (read at every request, so a test can change it).
void holdBack(const fs::path& folder, const char* key) {
    auto text = readFile(folder / "delays.json");
    if (!text) return;
    auto delays = nlohmann::json::parse(*text, nullptr, false);
    if (!delays.is_object() || !delays.contains(key) || !delays[key].is_number()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(delays[key].get<long>()));
}

// Serves a file of the consent folder, or 404 when it is missing.
void serve(const fs::path& file, const char* type, const httplib::Request& request, httplib::Response& response,
           RequestLog& log, nlohmann::json extra = nlohmann::json::object()) {
    auto body = readFile(file);
    if (!body) {
        response.status = 404;
        log.request(request, 404, {{"missing", file.filename().string()}});
        return;
    }
    response.set_content(*body, type);
    extra["bytes"] = body->size();
    log.request(request, 200, extra);
}

}  // namespace

void addConsentRoutes(httplib::Server& server, const std::filesystem::path& data, RequestLog& log) {
    const fs::path folder = data / "consent";

    server.Get("/consent/consent.php", [folder, &log](const httplib::Request& request, httplib::Response& response) {
        if (request.has_param("application_id")) {
            holdBack(folder, "scriptMs");
            serve(folder / "popups.txt", "text/plain; charset=utf-8", request, response, log,
                  {{"answer", "popup script"}});
            return;
        }
        // A report: every parameter is a consent value.
        nlohmann::json values = nlohmann::json::object();
        for (const auto& [name, value] : request.params) values[name] = value;
        response.set_content("ok", "text/plain");
        log.request(request, 200, {{"report", values}});
    });

    server.Get("/consent/privacy.mobile.html", [folder, &log](const httplib::Request& request, httplib::Response& response) {
        holdBack(folder, "pageMs");
        serve(folder / "privacy.mobile.html", "text/html; charset=utf-8", request, response, log);
    });

    server.Get("/consent/cookie.privacy.php", [folder, &log](const httplib::Request& request, httplib::Response& response) {
        holdBack(folder, "cookieMs");
        serve(folder / "cookie.json", "application/json", request, response, log);
    });
}

}  // namespace devserver
