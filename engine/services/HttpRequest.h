#pragma once

#include <functional>
#include <string>

#include "engine/services/HttpResponse.h"

namespace engine {

class HttpClient;

// One request of an HttpClient. The client keeps it alive until it is done, so a caller may drop
// its handle and still be called back. close() cancels it: its callback then never runs.
class HttpRequest {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpRequest(std::string method, std::string url, Callback callback);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& method() const { return method_; }
    const std::string& url() const { return url_; }
    // Neither done nor closed: its callback is still to come.
    bool pending() const { return static_cast<bool>(callback_); }
    void close();

private:
    friend class HttpClient;

    std::string method_;
    std::string url_;
    Callback callback_;
    HttpClient* client_ = nullptr;  // while the client drives the transfer
    void* easy_ = nullptr;          // the CURL easy handle while in flight
    HttpResponse response_;
    char errorBuffer_[256] = {};
    bool paused_ = false;    // its data waits for the next poll's budget
    bool tooLarge_ = false;  // its body passed the client's limit
};

}  // namespace engine
