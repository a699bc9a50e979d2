#include "game/app/AdConsentGate.h"

#include "game/app/BootUp.h"

namespace game {

bool AdConsentGate::complete() const { return !BootUp::instance || BootUp::instance->isInit; }

AdConsent AdConsentGate::values() const {
    // The gate's first form publishes no values yet: an adult player who refused nothing
    // would be wrong to assume, so the defaults stay (no IBA, no tags, rating "").
    return {};
}

void AdConsentGate::wait(std::function<void()> acquired) {
    stopWaiting();
    acquired_ = std::move(acquired);
    auto gate = BootUp::instance;
    if (!gate) return acquire();
    gate_ = gate;
    acquireListener_ = gate->addEventListener(CONSENT_ACQUIRE, [this](engine::Event&) { acquire(); });
    // The gate's first form reports isInit without sending the event: watch for it on its ticks.
    tickListener_ = gate->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) {
        if (complete()) acquire();
    });
}

void AdConsentGate::stopWaiting() {
    if (auto gate = gate_.lock()) {
        gate->removeEventListener(CONSENT_ACQUIRE, acquireListener_);
        gate->removeEventListener(engine::Event::ENTER_FRAME, tickListener_);
    }
    gate_.reset();
    acquireListener_ = tickListener_ = 0;
}

void AdConsentGate::acquire() {
    stopWaiting();
    if (auto acquired = std::move(acquired_)) {
        acquired_ = nullptr;
        acquired();
    }
}

}  // namespace game
