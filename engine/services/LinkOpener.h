#pragma once

#include <functional>
#include <string>

namespace engine {

// Opens store and web links for the game. Every link is traced as `link` {url}; a window host
// installs the desktop's opener, which gets only http and https addresses (a store scheme such as
// "market" means nothing to a desktop, so those are logged instead). Without an opener (headless,
// tests) the trace is the only effect.
class LinkOpener {
public:
    using Desktop = std::function<bool(const std::string& url)>;

    void setDesktop(Desktop desktop) { desktop_ = std::move(desktop); }
    // True when the desktop took the address.
    bool open(const std::string& url) const;

    // The desktop's own opener through SDL (xdg-open on Linux), for a window host.
    static bool openWithSdl(const std::string& url);
    // "http" or "https", in any case, followed by "://".
    static bool isWebAddress(const std::string& url);

private:
    Desktop desktop_;
};

}  // namespace engine
