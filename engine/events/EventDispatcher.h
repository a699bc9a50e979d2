#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

// Identifies a listener so that a second add of the same one is ignored and it can be removed.
// A member function is identified by its object and function; a lambda by the number that its add
// returned.
struct ListenerKey {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> function{};
    uint64_t serial = 0;
    bool operator==(const ListenerKey&) const = default;
};

using ListenerId = uint64_t;

// Listeners per event type, ordered by priority (higher first), then by order of adding. The list is
// copied before a dispatch, so listeners added or removed by a handler take effect with the next one.
class EventDispatcher {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // A lambda or other callable; returns its id for removeEventListener.
    ListenerId addEventListener(const std::string& type, Handler handler, bool useCapture = false,
                                int priority = 0);

    // A member function of `object`, taking Event& or a subclass of it.
    template <class T, class E>
    void addEventListener(const std::string& type, T* object, void (T::*fn)(E&), bool useCapture = false,
                          int priority = 0) {
        static_assert(std::is_base_of_v<Event, E>);
        add(type, keyOf(object, fn), [object, fn](Event& e) { (object->*fn)(static_cast<E&>(e)); },
            useCapture, priority);
    }
    template <class T, class E>
    void removeEventListener(const std::string& type, T* object, void (T::*fn)(E&), bool useCapture = false) {
        remove(type, keyOf(object, fn), useCapture);
    }
    void removeEventListener(const std::string& type, ListenerId id, bool useCapture = false);
    // Removes every listener of `object` (all types and phases).
    void removeListenersOf(const void* object);

    bool hasEventListener(const std::string& type) const;

    // Runs the listeners; for display objects also the capture and bubble chain.
    // Returns false when a listener prevented the default action.
    virtual bool dispatchEvent(Event& event);

protected:
    // Told when the first listener of a type arrives or the last one goes.
    virtual void listenersChanged(const std::string& /*type*/, bool /*present*/) {}
    // Runs this object's listeners for the event's current phase.
    void invokeListeners(Event& event, bool capturePhase);
    void setTarget(Event& e, EventDispatcher* target) { e.target_ = target; }
    void setPhase(Event& e, EventPhase phase) { e.phase_ = phase; }
    void setCurrentTarget(Event& e, EventDispatcher* t) { e.currentTarget_ = t; }

private:
    struct Listener {
        ListenerKey key;
        std::shared_ptr<Handler> handler;
        bool capture;
        int priority;
    };

    template <class T, class F>
    static ListenerKey keyOf(T* object, F fn) {
        ListenerKey k;
        k.object = object;
        static_assert(sizeof(fn) <= sizeof(k.function));
        std::memcpy(k.function.data(), &fn, sizeof(fn));
        return k;
    }
    void add(const std::string& type, ListenerKey key, Handler handler, bool capture, int priority);
    void remove(const std::string& type, const ListenerKey& key, bool capture);

    std::map<std::string, std::vector<Listener>, std::less<>> listeners_;
    static uint64_t nextSerial_;
};

}  // namespace engine
