#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log. Every line goes to each installed sink (the --log file, the trace, stderr in a
// window run, a test's capture). With no sink, lines are dropped.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    // Returns a handle for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int handle);
    static void clearSinks();

private:
    struct Entry { int handle; Sink sink; };
    static std::vector<Entry>& sinks();
};

// Captures log lines while alive (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view part) const;
    void clear() { lines_.clear(); }

private:
    int handle_;
    std::vector<std::string> lines_;
};

}  // namespace engine
