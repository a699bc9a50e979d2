#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The --log file: every debug-log line while alive, verbatim, one per line, flushed at once.
class LogFile {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit LogFile(const std::filesystem::path& file);
    ~LogFile();
    // Why a line could not be written (the first failure); empty while every line was.
    const std::string& error() const { return error_; }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    void write(std::string_view line);

    std::FILE* file_;
    std::string error_;
    int sink_;
};

}  // namespace engine
