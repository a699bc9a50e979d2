/*
 * Gathers a request into one JSON object and writes it as a flushed line, under a lock so that
 * lines from different threads do not mix.
 */
#include "devserver/RequestLog.h"

#include <httplib.h>

namespace devserver {

void RequestLog::write(const nlohmann::json& line) {
    std::lock_guard lock(mutex_);
    // Bytes that are not valid UTF-8 are replaced; by default dump() would throw on them.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

void RequestLog::request(const httplib::Request& request, int status, nlohmann::json extra) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [name, value] : request.params) params[name] = value;
    nlohmann::json line = {{"event", "request"}, {"method", request.method}, {"path", request.path},
                           {"params", params}, {"status", status}};
    for (auto& [key, value] : extra.items()) line[key] = value;
    write(line);
}

}  // namespace devserver
