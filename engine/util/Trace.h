#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {

// Observable events as JSON objects {frame, ms, kind, ...fields}, for the --trace file and tests.
// The host installs the sink and the clock; with no sink, emit does nothing.
class Trace {
public:
    using Sink = std::function<void(const nlohmann::json& line)>;
    using ClockSource = std::function<std::pair<long long, double>()>;  // frame, ms

    static void emit(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
    static void setSink(Sink sink);
    static void setClock(ClockSource clock);
    static bool active();

private:
    static Sink& sink();
    static ClockSource& clock();
};

}  // namespace engine
