#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The development server as its own process on a free loopback port, for a test's lifetime,
// serving `data` (the project's sample data unless told otherwise). Its request log (JSON
// lines on its standard output) is kept in a file the test can read at any time.
class DevServer {
public:
    explicit DevServer(const std::filesystem::path& data = GLINTORA_DEVSERVER_DATA);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string baseUrl() const;
    // Every line it has logged so far, `listening` first.
    std::vector<nlohmann::json> log() const;
    // The logged requests whose path starts with `prefix`.
    std::vector<nlohmann::json> requests(const std::string& prefix = "") const;
    void stop();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path logFile_;
};
