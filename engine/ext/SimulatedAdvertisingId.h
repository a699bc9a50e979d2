#pragma once

#include <nlohmann/json.hpp>

#include "engine/ext/AdvertisingIdExtension.h"

namespace engine {

class Timers;

// The advertising-identifier extension as the device profile's `adId` entry describes it:
// {supported, id, limitTracking, delayMs}. The answer arrives `delayMs` later on the runtime's
// clock (never in the tick of the request).
class SimulatedAdvertisingId : public AdvertisingIdExtension {
public:
    SimulatedAdvertisingId(const nlohmann::json& adId, Timers& timers);

    void init(const std::string& key) override;
    bool isSupported() const override { return supported_; }
    std::string version() const override { return "1.0.0-simulated"; }
    void requestId(Answer answer) override;

private:
    Timers& timers_;
    bool supported_;
    std::string id_;
    bool limitTracking_;
    double delayMs_;
};

}  // namespace engine
