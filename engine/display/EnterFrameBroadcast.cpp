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

namespace {
bool gBroadcasting = false;
}

void EnterFrameBroadcast::leave(DisplayObject* o) {
    auto& m = members();
    // During a broadcast the slot is only emptied, so the loop over the list stays valid.
    if (gBroadcasting) std::replace(m.begin(), m.end(), o, static_cast<DisplayObject*>(nullptr));
    else std::erase(m, o);
}

void EnterFrameBroadcast::broadcast() {
    // Members that join now wait for the next tick; those that leave now are skipped.
    auto& m = members();
    struct Scope {  // also when a listener throws
        std::vector<DisplayObject*>& m;
        Scope(std::vector<DisplayObject*>& m) : m(m) { gBroadcasting = true; }
        ~Scope() {
            gBroadcasting = false;
            std::erase(m, nullptr);
        }
    } scope(m);
    for (size_t i = 0, n = m.size(); i < n; ++i) {
        DisplayObject* o = m[i];
        if (!o) continue;
        auto keep = o->weak_from_this().lock();
        Event e(Event::ENTER_FRAME);
        o->dispatchEvent(e);
    }
}

}  // namespace engine
