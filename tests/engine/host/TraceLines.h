/*
 * Collects the JSON lines of the engine's trace for tests to filter by kind. The destructor clears
 * the sink rather than restoring an earlier one, so two instances must not overlap.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/util/Trace.h"

// Keeps every trace line while alive.
class TraceLines {
public:
    TraceLines() { engine::Trace::setSink([this](const nlohmann::json& line) { lines.push_back(line); }); }
    ~TraceLines() { engine::Trace::setSink(nullptr); }
    // A copy's destructor would clear the sink while the original still needs it.
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    std::vector<nlohmann::json> of(const std::string& kind) const {
        std::vector<nlohmann::json> found;
        for (auto& line : lines)
            if (line["kind"] == kind) found.push_back(line);
        return found;
    }

    std::vector<nlohmann::json> lines;
};
