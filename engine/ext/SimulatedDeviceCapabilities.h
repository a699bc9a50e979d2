#pragma once

#include <nlohmann/json.hpp>

#include "engine/ext/Advertising.h"

namespace engine {

// The device-capabilities package from the device profile's `screenInches` (5.5) and `tablet`
// (false).
class SimulatedDeviceCapabilities : public DeviceCapabilities {
public:
    explicit SimulatedDeviceCapabilities(const nlohmann::json& device)
        : inches_(device.value("screenInches", 5.5)), tablet_(device.value("tablet", false)) {}
    double screenInches() const override { return inches_; }
    bool isTablet() const override { return tablet_; }

private:
    double inches_;
    bool tablet_;
};

}  // namespace engine
