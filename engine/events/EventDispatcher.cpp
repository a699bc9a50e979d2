/*
 * Keeps listeners in a map from event type to a list and runs them on dispatch. Lambdas and member
 * functions share add() and remove(), told apart by their keys. An emptied list is erased at once,
 * so hasEventListener() just looks for the type.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>

namespace engine {

// Starts at 1 because serial 0 marks a member-function key, which removeListenersOf() relies on.
uint64_t EventDispatcher::nextSerial_ = 1;

ListenerId EventDispatcher::addEventListener(const std::string& type, Handler handler, bool useCapture,
                                             int priority) {
    ListenerKey key;
    key.serial = nextSerial_++;
    add(type, key, std::move(handler), useCapture, priority);
    return key.serial;
}

void EventDispatcher::add(const std::string& type, ListenerKey key, Handler handler, bool capture,
                          int priority) {
    auto& list = listeners_[type];
    for (auto& l : list)
        if (l.key == key && l.capture == capture) return;
    bool first = list.empty();
    // Stops at the first lower priority, so a new 5 added to 10, 5, 0 lands behind the existing 5.
    auto at = std::find_if(list.begin(), list.end(), [&](const Listener& l) { return l.priority < priority; });
    list.insert(at, Listener{key, std::make_shared<Handler>(std::move(handler)), capture, priority});
    if (first) listenersChanged(type, true);
}

void EventDispatcher::remove(const std::string& type, const ListenerKey& key, bool capture) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    std::erase_if(it->second, [&](const Listener& l) { return l.key == key && l.capture == capture; });
    if (!it->second.empty()) return;
    listeners_.erase(it);
    listenersChanged(type, false);
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id, bool useCapture) {
    ListenerKey key;
    key.serial = id;
    remove(type, key, useCapture);
}

void EventDispatcher::removeListenersOf(const void* object) {
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        std::erase_if(it->second, [&](const Listener& l) { return l.key.object == object && l.key.serial == 0; });
        if (!it->second.empty()) { ++it; continue; }
        // Copied first, as erasing the entry destroys the key that listenersChanged() still needs.
        std::string type = it->first;
        it = listeners_.erase(it);
        listenersChanged(type, false);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return listeners_.find(type) != listeners_.end();
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end()) return;
    // Handlers may change the list while it is being run. The copy shares ownership of each
    // handler, so one that removes itself stays alive until it returns.
    std::vector<Listener> copy = it->second;
    event.currentTarget_ = this;
    for (auto& l : copy) {
        if (l.capture != capturePhase) continue;
        (*l.handler)(event);
        if (event.stoppedNow_) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    event.phase_ = EventPhase::AtTarget;
    // Runs the listeners added without useCapture; capture listeners are passed over here.
    invokeListeners(event, false);
    event.currentTarget_ = nullptr;
    event.phase_ = EventPhase::None;
    return !event.isDefaultPrevented();
}

}  // namespace engine
