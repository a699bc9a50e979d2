#pragma once

#include <functional>
#include <memory>

#include "engine/events/EventDispatcher.h"
#include "game/app/AdConsent.h"

namespace game {

// The ad manager's view of the consent gate: whether consent is complete, its values, and the
// wait for "CONSENT_ACQUIRE". Without a gate, consent counts as complete with default values.
class AdConsentGate {
public:
    AdConsentGate() = default;
    ~AdConsentGate() { stopWaiting(); }
    AdConsentGate(const AdConsentGate&) = delete;
    AdConsentGate& operator=(const AdConsentGate&) = delete;

    bool complete() const;
    AdConsent values() const;
    // Runs `acquired` once, when the gate sends "CONSENT_ACQUIRE".
    void wait(std::function<void()> acquired);
    void stopWaiting();

private:
    void acquire();

    std::weak_ptr<engine::EventDispatcher> gate_;
    engine::ListenerId acquireListener_ = 0;
    std::function<void()> acquired_;
};

}  // namespace game
