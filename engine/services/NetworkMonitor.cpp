/*
 * Turns a reported network change into a trace, then an event for listeners.
 */
#include "engine/services/NetworkMonitor.h"

#include "engine/events/Event.h"
#include "engine/util/Trace.h"

namespace engine {

void NetworkMonitor::notifyChange() {
    Trace::emit("network");
    Event event(NETWORK_CHANGE);
    dispatchEvent(event);
}

}  // namespace engine
