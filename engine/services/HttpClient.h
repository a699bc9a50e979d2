#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/HttpRequest.h"

namespace engine {

// HTTP GET and POST through the libcurl multi interface, driven from the game thread: poll() (once
// per frame) moves every transfer on without blocking and runs the callbacks of the finished ones
// in the order they finished. Errors (no connection, HTTP status >= 400, timeout) reach the
// callback with ok false, never as exceptions. Only http and https URLs are fetched.
// Traces `http` {method, url} when a request is sent and `http-done` {url, ok} when it is done.
class HttpClient {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Options {
        long connectTimeoutMs = 10000;
        long timeoutMs = 30000;  // whole transfer; 0 for none
    };

    explicit HttpClient(Options options);
    HttpClient() : HttpClient(Options{}) {}
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> get(const std::string& url, HttpRequest::Callback callback);
    // Sends the fields URL-encoded as application/x-www-form-urlencoded.
    std::shared_ptr<HttpRequest> post(const std::string& url, const Fields& fields, HttpRequest::Callback callback);

    void poll();
    // Blocks until a transfer has something to do or `timeoutMs` passed (for a host with nothing
    // else to do, and tests).
    void wait(int timeoutMs);
    // Requests whose callback is still to come.
    size_t pending() const;

    // "a=1&b=x%20y": names and values escaped as curl escapes them.
    static std::string encodeForm(const Fields& fields);

private:
    friend class HttpRequest;

    std::shared_ptr<HttpRequest> start(std::shared_ptr<HttpRequest> request, const std::string* postBody);
    bool configure(HttpRequest& request, const std::string* postBody);
    void detach(HttpRequest& request);
    void cancel(HttpRequest& request);
    void finish(HttpRequest& request, int curlCode);
    void deliver(const std::shared_ptr<HttpRequest>& request);

    Options options_;
    void* multi_;  // CURLM*
    std::map<void*, std::shared_ptr<HttpRequest>> inFlight_;  // by easy handle
    std::vector<std::shared_ptr<HttpRequest>> failedEarly_;   // could not start; told at the next poll
};

}  // namespace engine
