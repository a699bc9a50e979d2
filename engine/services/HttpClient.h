#pragma once

#include <cstddef>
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
// callback with ok false, never as exceptions. Only http and https URLs are fetched. An answer
// whose decoded body would pass maxBodyBytes is cut off with an error, a transfer slower than the
// low-speed limit fails, and one poll takes at most bytesPerPoll from the network (the rest waits
// in paused transfers), so that neither memory nor a frame depends on what a server sends.
// Traces `http` {method, url} when a request is sent and `http-done` {url, ok} when it is done.
class HttpClient {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Options {
        long connectTimeoutMs = 10000;
        long timeoutMs = 30000;  // whole transfer
        size_t maxBodyBytes = 8 * 1024 * 1024;  // decoded; pictures and pages are far smaller
        long lowSpeedBytesPerSecond = 100;      // slower than this for lowSpeedSeconds fails
        long lowSpeedSeconds = 20;
        size_t bytesPerPoll = 512 * 1024;       // across all transfers
    };

    // Throws std::invalid_argument for a timeout, limit or budget that is not above 0.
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
    void resumePaused();
    static size_t receive(char* data, size_t size, size_t count, void* request);

    Options options_;
    void* multi_;  // CURLM*
    std::map<void*, std::shared_ptr<HttpRequest>> inFlight_;  // by easy handle
    std::vector<std::shared_ptr<HttpRequest>> failedEarly_;   // could not start; told at the next poll
    size_t budget_ = 0;  // bytes this poll may still take
};

}  // namespace engine
