#pragma once

#include <nlohmann/json.hpp>

#include <mutex>
#include <ostream>

namespace httplib {
struct Request;
}

namespace devserver {

// One JSON line per event on the given stream: `listening` once, then each request with its
// method, path, parameters and answer status, plus what the route adds (a consent report's
// fields, a promotion click...).
class RequestLog {
public:
    explicit RequestLog(std::ostream& out) : out_(out) {}

    void write(const nlohmann::json& line);
    void request(const httplib::Request& request, int status, nlohmann::json extra = nlohmann::json::object());

private:
    std::ostream& out_;
    std::mutex mutex_;
};

}  // namespace devserver
