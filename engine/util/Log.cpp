/*
 * Hands each line to the installed sinks in the order they were added, and lets LogCapture be one
 * of them for its lifetime.
 */
#include "engine/util/Log.h"

#include <algorithm>

namespace engine {

std::vector<Log::Entry>& Log::sinks() {
    static auto* list = new std::vector<Entry>;  // never destroyed: statics may log during exit
    return *list;
}

void Log::write(std::string_view line) {
    auto copy = sinks();  // a sink may remove itself
    for (auto& e : copy) e.sink(line);
}

int Log::addSink(Sink sink) {
    // Handles count up and are not reused, so removing an old one twice cannot hit a newer sink.
    static int next = 1;
    sinks().push_back({next, std::move(sink)});
    return next++;
}

void Log::removeSink(int handle) {
    std::erase_if(sinks(), [handle](const Entry& e) { return e.handle == handle; });
}

void Log::clearSinks() { sinks().clear(); }

// The sink holds `this`, so the object must stay in place until its destructor removes the sink.
LogCapture::LogCapture() : handle_(Log::addSink([this](std::string_view l) { lines_.emplace_back(l); })) {}
LogCapture::~LogCapture() { Log::removeSink(handle_); }

bool LogCapture::contains(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace engine
