#pragma once

#include <string>

namespace engine {

// What a finished request hands to its callback. The body holds the answer's bytes (text or a
// picture alike); it is kept for failed statuses too.
struct HttpResponse {
    bool ok = false;
    long status = 0;      // HTTP status, 0 when no answer arrived
    std::string body;
    std::string error;    // why it failed: no connection, timeout, "HTTP status 404", ...
};

}  // namespace engine
