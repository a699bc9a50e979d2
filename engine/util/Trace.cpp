/*
 * Builds one JSON object per event and passes it to the installed sink; the sink and clock are
 * kept in function statics, created on first use.
 */
#include "engine/util/Trace.h"

namespace engine {

Trace::Sink& Trace::sink() {
    static Sink s;
    return s;
}

Trace::ClockSource& Trace::clock() {
    static ClockSource c;
    return c;
}

void Trace::setSink(Sink s) { sink() = std::move(s); }
void Trace::setClock(ClockSource c) { clock() = std::move(c); }
bool Trace::active() { return static_cast<bool>(sink()); }

void Trace::emit(const std::string& kind, nlohmann::json fields) {
    if (!sink()) return;
    nlohmann::json line = nlohmann::json::object();
    // Without a clock, frame and ms are both 0.
    auto [frame, ms] = clock() ? clock()() : std::pair<long long, double>{0, 0};
    line["frame"] = frame;
    line["ms"] = ms;
    line["kind"] = kind;
    // Copied last, so a field named like a standard one replaces it.
    for (auto& [k, v] : fields.items()) line[k] = v;
    sink()(line);
}

}  // namespace engine
