#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

// The --trace file: one JSON object a line for every Trace::emit while alive, each flushed at
// once so that a killed run keeps what it wrote.
class TraceFile {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit TraceFile(const std::filesystem::path& file);
    ~TraceFile();
    // Why a line could not be written (the first failure); empty while every line was.
    const std::string& error() const { return error_; }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

private:
    std::FILE* file_;
    std::string error_;
};

}  // namespace engine
