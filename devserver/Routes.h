#pragma once

#include <filesystem>

namespace httplib {
class Server;
}

namespace devserver {

class RequestLog;

// The consent server's routes, answered from `data`/consent.
void addConsentRoutes(httplib::Server& server, const std::filesystem::path& data, RequestLog& log);
// The promotion service's routes (pictures under images/uploads/), answered from `data`/promo.
void addPromoRoutes(httplib::Server& server, const std::filesystem::path& data, RequestLog& log);

}  // namespace devserver
