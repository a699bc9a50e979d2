#pragma once

#include <functional>
#include <string>

namespace engine {

// The device's advertising-identifier extension: the identifier and whether the user asked to
// limit ad tracking. The answer comes later, once, on the game thread.
class AdvertisingIdExtension {
public:
    using Answer = std::function<void(const std::string& id, bool limitTracking)>;

    virtual ~AdvertisingIdExtension() = default;

    virtual void init(const std::string& key) = 0;
    virtual bool isSupported() const = 0;
    virtual std::string version() const = 0;
    // Asks for the identifier; `answer` runs once, in a later tick.
    virtual void requestId(Answer answer) = 0;
};

}  // namespace engine
