#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for the client's tests: one thread accepts, one thread per
// connection answers from a route table and closes the connection. Routes marked held answer only
// after release(), so a test decides when a request finishes without waiting on the clock.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string target;  // path and query
        std::string contentType;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        std::string headers;  // further header lines, each ending in "\r\n"
    };
    using Handler = std::function<Reply(const Request&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Set routes before sending requests to them.
    void route(const std::string& path, Handler handler, bool held = false);
    void release();

    std::string url(const std::string& target) const;
    std::vector<Request> received() const;
    // Requests of held routes now waiting for release().
    int waiting() const;

private:
    void acceptLoop();
    void serve(int connection);
    Reply answer(const Request& request);

    int listener_ = -1;
    int wakeUp_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
    int waiting_ = 0;
    std::map<std::string, std::pair<Handler, bool>> routes_;
    std::vector<Request> received_;
    std::vector<std::thread> connections_;
};
