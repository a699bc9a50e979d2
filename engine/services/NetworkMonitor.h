#pragma once

#include "engine/events/EventDispatcher.h"

namespace engine {

// Network-change notices. Listeners add themselves for NETWORK_CHANGE; the host calls
// notifyChange() when the platform reports a change (the headless script's `network` command).
class NetworkMonitor : public EventDispatcher {
public:
    static constexpr const char* NETWORK_CHANGE = "networkChange";

    // Traces `network` and dispatches NETWORK_CHANGE to the listeners.
    void notifyChange();
};

}  // namespace engine
