#include <httplib.h>

#include "devserver/RequestLog.h"
#include "devserver/Routes.h"

namespace devserver {

void addPromoRoutes(httplib::Server&, const std::filesystem::path&, RequestLog&) {}

}  // namespace devserver
