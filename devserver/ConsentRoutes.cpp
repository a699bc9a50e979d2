#include <httplib.h>

#include "devserver/RequestLog.h"
#include "devserver/Routes.h"

namespace devserver {

void addConsentRoutes(httplib::Server&, const std::filesystem::path&, RequestLog&) {}

}  // namespace devserver
