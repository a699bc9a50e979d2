/*
 * Answers advertising-identifier requests with values read once from a JSON entry, handing them
 * back through a timer.
 */
#include "engine/ext/SimulatedAdvertisingId.h"

#include <algorithm>

#include "engine/motion/Timers.h"

namespace engine {

namespace {

template <class T>
T field(const nlohmann::json& entry, const char* key, T fallback) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

}  // namespace

SimulatedAdvertisingId::SimulatedAdvertisingId(const nlohmann::json& adId, Timers& timers)
    : timers_(timers),
      supported_(adId.is_object() && field<bool>(adId, "supported", false)),
      id_(adId.is_object() ? field<std::string>(adId, "id", "") : ""),
      limitTracking_(adId.is_object() && field<bool>(adId, "limitTracking", false)),
      delayMs_(std::max(0.0, adId.is_object() ? field<double>(adId, "delayMs", 0.0) : 0.0)) {}

void SimulatedAdvertisingId::init(const std::string&) {}

void SimulatedAdvertisingId::requestId(Answer answer) {
    // Without support, or with an empty callback, the request is dropped and no answer ever comes.
    if (!supported_ || !answer) return;
    // The closure carries its own copies of the values, so the answer does not need this object to
    // exist when the timer fires.
    timers_.setTimeout([answer = std::move(answer), id = id_, limit = limitTracking_] { answer(id, limit); }, delayMs_);
}

}  // namespace engine
