#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {

// The native side of the publisher's extension "com.orvalo.Plugin": named calls with JSON
// arguments and answers, and status notifications (code, level) sent back to the game. A call
// the native side cannot answer throws std::runtime_error with its reason.
class PromoPlugin {
public:
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;

    virtual ~PromoPlugin() = default;

    virtual nlohmann::json call(const std::string& function, const nlohmann::json& args = nlohmann::json::array()) = 0;
    // One listener at a time; an empty one stops the notifications.
    virtual void setStatusListener(StatusListener listener) = 0;
};

}  // namespace engine
