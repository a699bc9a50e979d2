#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Trace.h"

// The trace lines of one kind, as they were written (with "frame" and "ms").
inline std::vector<nlohmann::json> traceLinesOf(const std::vector<nlohmann::json>& lines, const std::string& kind) {
    std::vector<nlohmann::json> found;
    for (const auto& line : lines)
        if (line["kind"] == kind) found.push_back(line);
    return found;
}

// Keeps every trace line while alive, stamped by `clock` when one is given (the tick and the
// milliseconds of a test's own simulated clock).
class TraceCapture {
public:
    using Clock = std::function<std::pair<long long, double>()>;

    explicit TraceCapture(Clock clock = nullptr) : clocked_(bool(clock)) {
        if (clock) engine::Trace::setClock(std::move(clock));
        engine::Trace::setSink([this](const nlohmann::json& line) { lines.push_back(line); });
    }
    ~TraceCapture() {
        engine::Trace::setSink(nullptr);
        if (clocked_) engine::Trace::setClock(nullptr);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<nlohmann::json> of(const std::string& kind) const { return traceLinesOf(lines, kind); }
    // The lines of one kind with only their own fields (no "frame", "ms" or "kind").
    std::vector<nlohmann::json> fieldsOf(const std::string& kind) const {
        auto found = of(kind);
        for (auto& line : found) {
            line.erase("frame");
            line.erase("ms");
            line.erase("kind");
        }
        return found;
    }
    void clear() { lines.clear(); }

    std::vector<nlohmann::json> lines;

private:
    bool clocked_;
};
