/*
 * Traces each link before deciding anything, then passes it to the installed opener if there is
 * one and the scheme is allowed. A false result covers a missing opener, a refused scheme and a
 * failed opener alike.
 */
#include "engine/services/LinkOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/util/Log.h"
#include "engine/util/Trace.h"

namespace engine {

bool LinkOpener::isWebAddress(const std::string& url) {
    auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https";
}

bool LinkOpener::openWithSdl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

bool LinkOpener::open(const std::string& url) const {
    Trace::emit("link", {{"url", url}});
    if (!desktop_) return false;
    if (!isWebAddress(url)) {
        Log::write("[link] not a web address, not handed to the desktop: " + url);
        return false;
    }
    if (desktop_(url)) return true;
    Log::write("[link] the desktop could not open " + url);
    return false;
}

}  // namespace engine
