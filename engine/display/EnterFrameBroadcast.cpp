#include "engine/display/EnterFrameBroadcast.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"

namespace engine {

std::vector<DisplayObject*>& EnterFrameBroadcast::members() {
    // Never destroyed: objects that live in statics leave it during exit.
    static auto* list = new std::vector<DisplayObject*>;
    return *list;
}

void EnterFrameBroadcast::join(DisplayObject* o) {
    auto& m = members();
    if (std::find(m.begin(), m.end(), o) == m.end()) m.push_back(o);
}

void EnterFrameBroadcast::leave(DisplayObject* o) { std::erase(members(), o); }

void EnterFrameBroadcast::broadcast() {
    std::vector<DisplayObject*> snapshot = members();
    for (DisplayObject* o : snapshot) {
        auto& now = members();
        if (std::find(now.begin(), now.end(), o) == now.end()) continue;
        auto keep = o->weak_from_this().lock();
        Event e(Event::ENTER_FRAME);
        o->dispatchEvent(e);
    }
}

}  // namespace engine
