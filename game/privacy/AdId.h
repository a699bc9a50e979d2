#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/events/EventDispatcher.h"

namespace game::privacy {

// The advertising identifier of the device, read once through the advertising-identifier
// extension. Listeners of "IDFA_RECEIVED" register on the class-wide dispatcher, before init:
// without the extension the event fires inside init.
class AdId {
    struct Token;

public:
    static constexpr const char* IDFA_RECEIVED = "IDFA_RECEIVED";

    static AdId& init();
    // Throws std::logic_error "Call init method first" before init.
    static AdId& instance();
    static bool exists();
    // Carries "IDFA_RECEIVED".
    static engine::EventDispatcher& dispatcher();
    // Removes an object's listeners from the dispatcher, if the dispatcher is still there.
    static void forgetListener(const void* object);
    // The extension's own support flag (false where the platform has no extension).
    static bool isSupported();

    // Only init can make one: any other construction throws "Instantiate with init() first".
    explicit AdId(const Token* token = nullptr);

    const std::optional<std::string>& id() const { return id_; }
    // True when the user has asked to limit ad tracking, the name notwithstanding.
    bool trackingEnabled() const { return trackingEnabled_; }
    // Whether "IDFA_RECEIVED" has been sent.
    bool answered() const { return answered_; }
    // Ends the wait for an extension that does not answer: no identifier, tracking not limited.
    void giveUp();

private:
    void start();
    void received(std::optional<std::string> id, bool limitTracking);

    std::optional<std::string> id_;
    bool trackingEnabled_ = false;
    bool answered_ = false;
    std::shared_ptr<char> life_ = std::make_shared<char>();  // expires with the object
};

}  // namespace game::privacy
