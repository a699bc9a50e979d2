/*
 * Registers itself as the Trace sink on construction, keeps a copy of each line it receives and
 * unsets the sink on destruction; tests then read the lines back by kind.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/util/Trace.h"

// Collects trace lines while alive.
class TraceRecorder {
public:
    TraceRecorder() {
        // The sink holds this pointer, which is why copying is disabled.
        engine::Trace::setSink([this](const nlohmann::json& line) { lines_.push_back(line); });
    }
    ~TraceRecorder() { engine::Trace::setSink(nullptr); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // The lines of one kind, without the frame and ms fields.
    std::vector<nlohmann::json> of(const std::string& kind) const {
        std::vector<nlohmann::json> found;
        // Taken by value, so erasing fields leaves the recorded lines intact for later calls.
        for (auto line : lines_)
            if (line["kind"] == kind) {
                line.erase("frame");
                line.erase("ms");
                line.erase("kind");
                found.push_back(line);
            }
        return found;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<nlohmann::json> lines_;
};
