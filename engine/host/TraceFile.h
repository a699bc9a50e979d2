#pragma once

#include <cstdio>
#include <filesystem>

namespace engine {

// The --trace file: one JSON object a line for every Trace::emit while alive, each flushed at
// once so that a killed run keeps what it wrote.
class TraceFile {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit TraceFile(const std::filesystem::path& file);
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

private:
    std::FILE* file_;
};

}  // namespace engine
