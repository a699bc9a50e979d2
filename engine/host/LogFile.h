#pragma once

#include <cstdio>
#include <filesystem>

namespace engine {

// The --log file: every debug-log line while alive, verbatim, one per line, flushed at once.
class LogFile {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit LogFile(const std::filesystem::path& file);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    std::FILE* file_;
    int sink_;
};

}  // namespace engine
