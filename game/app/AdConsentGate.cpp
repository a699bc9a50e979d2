/*
 * Turns the boot-up object's consent state into plain answers and one callback. A wait holds the
 * gate weakly and ends on the first event or when stopped; with no gate the callback runs at once,
 * inside wait().
 */
#include "game/app/AdConsentGate.h"

#include "game/app/BootUp.h"

namespace game {

bool AdConsentGate::complete() const { return !BootUp::exists() || BootUp::instance().isInit(); }

AdConsent AdConsentGate::values() const {
    if (!BootUp::exists()) return {};
    const BootUp& gate = BootUp::instance();
    return {gate.isIBA(), gate.isCoppa(), gate.isCoppaEU(), gate.getContentRating()};
}

void AdConsentGate::wait(std::function<void()> acquired) {
    stopWaiting();
    acquired_ = std::move(acquired);
    if (!BootUp::exists()) return acquire();
    auto gate = std::static_pointer_cast<BootUp>(BootUp::instance().shared_from_this());
    gate_ = gate;
    acquireListener_ = gate->addEventListener(BootUp::CONSENT_ACQUIRE, [this](engine::Event&) { acquire(); });
}

void AdConsentGate::stopWaiting() {
    if (auto gate = gate_.lock()) gate->removeEventListener(BootUp::CONSENT_ACQUIRE, acquireListener_);
    gate_.reset();
    acquireListener_ = 0;
}

void AdConsentGate::acquire() {
    stopWaiting();
    if (auto acquired = std::move(acquired_)) {
        // Emptied before the call, so a callback that starts a new wait keeps its new function.
        acquired_ = nullptr;
        acquired();
    }
}

}  // namespace game
