/*
 * Builds the consent server's addresses by appending fixed page names to one base URL, and sends
 * GET requests to them. Pages are appended directly, so the base has to end with its own slash.
 * Callers of get have to cope with a null handle and with a callback that runs before get returns.
 */
#include "game/privacy/ConsentServer.h"

#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"

namespace game::privacy {

ConsentServer& ConsentServer::INS() { return GameContext::current().single<ConsentServer>(); }

void ConsentServer::setBaseUrl(const std::string& baseUrl) {
    bool web = baseUrl.rfind("http://", 0) == 0 || baseUrl.rfind("https://", 0) == 0;
    if (!baseUrl.empty() && !web) engine::Log::write("[PrivacyPolicy] consent server URL ignored, not http or https: " + baseUrl);
    // A refused URL also clears the one set before.
    baseUrl_ = web ? baseUrl : "";
}

std::string ConsentServer::popupScriptUrl(const std::string& applicationId, const std::string& systemCode) const {
    return baseUrl_ + "consent.php?" + "&application_id=" + encode(applicationId) + "&os=" + encode(systemCode);
}

std::string ConsentServer::privacyPageUrl() const { return baseUrl_ + "privacy.mobile.html"; }

std::string ConsentServer::reportUrl(const Pairs& values) const {
    std::string url = baseUrl_ + "consent.php?";
    for (const auto& [name, value] : values) url += encode(name) + "=" + encode(value) + "&";
    url.pop_back();  // the last "&", or the "?" when there was nothing to add
    return url;
}

std::string ConsentServer::cookieCheckUrl() const { return baseUrl_ + "cookie.privacy.php"; }

std::shared_ptr<engine::HttpRequest> ConsentServer::get(const std::string& url,
                                                        engine::HttpRequest::Callback callback) const {
    // A transport takes precedence over the HTTP service, but it too is used only with a base URL
    // set.
    if (configured() && transport_) {
        transport_(url, std::move(callback));
        return nullptr;
    }
    if (configured() && Platform::installed()) return Platform::services().http().get(url, std::move(callback));
    engine::HttpResponse failed;
    failed.error = configured() ? "no HTTP service" : "no consent server configured";
    if (callback) callback(failed);
    return nullptr;
}

std::string ConsentServer::encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Bytes are read as unsigned so that the shift gives an index from 0 to 15; a blank, 0x20,
    // becomes "%20", and a UTF-8 letter of two bytes becomes two such groups.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace game::privacy
