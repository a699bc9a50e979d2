/*
 * Runs the development server as a child process and reads what it does from the file its standard
 * output goes to. The constructor forks, then polls that file until a "listening" line gives the
 * port, so a constructed object can be used at once. Later queries read the file afresh each time,
 * and it stays readable after stop() until the destructor removes it.
 */
#include "DevServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

DevServer::DevServer(const fs::path& data) {
    // Numbers the servers of one test process, so two alive together write to different files.
    static int serial = 0;
    logFile_ = fs::temp_directory_path() / ("glintora-devserver-" + std::to_string(getpid()) + "-" +
                                            std::to_string(++serial) + ".jsonl");
    // A file left under the same name could hold an old "listening" line, and its port would be
    // taken for the new one.
    fs::remove(logFile_);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        std::string out = logFile_.string();
        if (!freopen(out.c_str(), "w", stdout)) _exit(127);
        setvbuf(stdout, nullptr, _IOLBF, 0);
        execl(GLINTORA_DEVSERVER_EXECUTABLE, GLINTORA_DEVSERVER_EXECUTABLE, "--port", "0", "--data",
              data.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit skips the exit handlers and buffered output copied
        // from the test process; the parent sees the child end and throws.
        _exit(127);
    }
    // The first line names the port; the server writes it once it listens.
    for (;;) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs, so the process id comes back only
        // once it has ended.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("the development server ended before it listened");
        }
        for (const auto& line : log())
            if (line.value("event", "") == "listening") port_ = line.value("port", 0);
        if (port_) return;
        usleep(2000);  // waiting on another process's start, not on game time
    }
}

DevServer::~DevServer() {
    stop();
    std::error_code ec;
    fs::remove(logFile_, ec);
}

void DevServer::stop() {
    // Makes a second stop, such as the destructor's after an explicit one, do nothing. Passing -1
    // on to kill would signal every process it may reach.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string DevServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<nlohmann::json> DevServer::log() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(logFile_);
    for (std::string line; std::getline(in, line);) {
        // Parses without exceptions: a line caught half written is dropped and turns up whole in a
        // later read.
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

std::vector<nlohmann::json> DevServer::requests(const std::string& prefix) const {
    std::vector<nlohmann::json> found;
    for (auto& line : log())
        if (line.value("event", "") == "request" && line.value("path", "").starts_with(prefix)) found.push_back(line);
    return found;
}
