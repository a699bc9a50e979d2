/*
 * Answers HTTP requests from a table of handlers, so that client tests need no outside server. The
 * constructor binds a port and starts the accepting thread, which gives each connection a thread
 * running serve; that reads one request, gets its reply from answer and closes the socket. One
 * mutex guards the routes, the recorded requests, the waiting count and the list of threads.
 * Threads on held routes sleep on a condition variable until release(), which the destructor also
 * calls so that all of them can be joined.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

std::string headerValue(const std::string& head, const std::string& name) {
    // The leading line break ties the match to the start of a header line; the 3 below skips it
    // and the colon. The name must match in upper and lower case.
    auto at = head.find("\r\n" + name + ":");
    if (at == std::string::npos) return "";
    auto start = head.find_first_not_of(' ', at + name.size() + 3);
    return head.substr(start, head.find("\r\n", start) - start);
}

bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return, where SIGPIPE would end the test process.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(wakeUp_) != 0)
        throw std::runtime_error("cannot start the loopback server");
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listener and the pipe at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    release();
    (void)!::write(wakeUp_[1], "x", 1);
    // The acceptor has to end first: after that no thread is added to connections_, and the loop
    // can go through it without the lock.
    acceptor_.join();
    for (auto& connection : connections_) connection.join();
    ::close(listener_);
    ::close(wakeUp_[0]);
    ::close(wakeUp_[1]);
}

void LoopbackServer::route(const std::string& path, Handler handler, bool held) {
    std::lock_guard lock(mutex_);
    routes_[path] = {std::move(handler), held};
}

void LoopbackServer::release() {
    std::lock_guard lock(mutex_);
    // The gate stays open for good, so held routes asked for later answer at once.
    open_ = true;
    released_.notify_all();
}

std::string LoopbackServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<LoopbackServer::Request> LoopbackServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int LoopbackServer::waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

void LoopbackServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wakeUp_[0], POLLIN, 0}};
        // Waits without a time limit; the byte the destructor writes to the pipe is what ends the
        // loop.
        if (::poll(fds, 2, -1) < 0 || fds[1].revents) return;
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] { serve(connection); });
    }
}

void LoopbackServer::serve(int connection) {
    std::string data;
    char buffer[4096];
    size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return (void)::close(connection);
        data.append(buffer, size_t(n));
    }
    std::string head = data.substr(0, headEnd);
    Request request;
    auto firstSpace = head.find(' ');
    request.method = head.substr(0, firstSpace);
    // In "GET /a?b HTTP/1.1" the spaces are at 3 and 8, so four characters from 4 on give "/a?b".
    request.target = head.substr(firstSpace + 1, head.find(' ', firstSpace + 1) - firstSpace - 1);
    request.contentType = headerValue(head, "Content-Type");
    std::string length = headerValue(head, "Content-Length");
    size_t bodyLength = length.empty() ? 0 : std::stoul(length);
    // The last recv may have brought part of the body along, so reading goes on from what is
    // already there.
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < bodyLength) {
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.body.append(buffer, size_t(n));
    }
    Reply reply = answer(request);
    sendAll(connection, "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nContent-Type: " + reply.contentType +
                            "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                            "\r\n" + reply.headers + "Connection: close\r\n\r\n" + reply.body);
    ::close(connection);
}

LoopbackServer::Reply LoopbackServer::answer(const Request& request) {
    std::unique_lock lock(mutex_);
    // Recorded before the lookup, so requests to unknown or held routes show up in received() too.
    received_.push_back(request);
    auto it = routes_.find(request.target.substr(0, request.target.find('?')));
    if (it == routes_.end()) return {404, "no such route"};
    // Handler and flag are copied, so the handler can run after the unlock whatever happens to the
    // table.
    auto [handler, held] = it->second;
    if (held) {
        ++waiting_;
        // Waiting gives up the mutex, so other connections, waiting() and release() can go on
        // meanwhile.
        released_.wait(lock, [this] { return open_; });
        --waiting_;
    }
    // Handlers run without the lock, so a slow one does not hold up the other connections.
    lock.unlock();
    return handler(request);
}
