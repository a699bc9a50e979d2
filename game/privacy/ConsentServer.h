#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/HttpRequest.h"

namespace game::privacy {

// Every request to the consent server, built in one place from the base URL of the settings:
// the popup script, the privacy page, the report of the consent values and the cookie check.
// Query names and values are percent-encoded (RFC 3986 unreserved characters pass as they are).
class ConsentServer {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // What carries a GET: the game's HTTP service, or a test's stand-in for the server.
    using Transport = std::function<void(const std::string& url, engine::HttpRequest::Callback callback)>;

    // The server of the current game context, on the configured base URL.
    static ConsentServer& INS();

    // Only http and https base URLs are used; any other leaves the server unset (logged).
    void setBaseUrl(const std::string& baseUrl);
    const std::string& baseUrl() const { return baseUrl_; }
    bool configured() const { return !baseUrl_.empty(); }

    // base + "consent.php?&application_id=" + id + "&os=" + code
    std::string popupScriptUrl(const std::string& applicationId, const std::string& systemCode) const;
    // base + "privacy.mobile.html"
    std::string privacyPageUrl() const;
    // base + "consent.php?" + name=value pairs joined by "&"; "consent.php" without pairs.
    std::string reportUrl(const Pairs& values) const;
    // base + "cookie.privacy.php"
    std::string cookieCheckUrl() const;

    // HTTP GET through the game's HTTP service. Without a base URL or HTTP service the callback
    // still runs, at once, with a failed answer, so that callers take their offline path.
    std::shared_ptr<engine::HttpRequest> get(const std::string& url, engine::HttpRequest::Callback callback) const;

    static std::string encode(const std::string& text);

    // Replaces the HTTP service (none: back to it). Requests made through a transport return no
    // handle and cannot be closed; their callers ignore answers they no longer wait for.
    void setTransport(Transport transport) { transport_ = std::move(transport); }

private:
    std::string baseUrl_;
    Transport transport_;
};

}  // namespace game::privacy
