/*
 * Asks the platform once for its advertising identifier and announces the outcome as an event.
 * init creates the single object of the game context and start sends the request; the extension's
 * answer, a lack of support or giveUp all end in received. The first of these settles the result
 * and later ones are dropped. The dispatcher lives beside the object, so listeners can be added
 * before init.
 */
#include "game/privacy/AdId.h"

#include <stdexcept>

#include "engine/events/Event.h"
#include "engine/ext/AdvertisingIdExtension.h"
#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"

namespace game::privacy {

using engine::Log;

// The constructor demands a pointer to this type, which is how init alone can get past its null
// check while std::make_unique can still call it.
struct AdId::Token {};

namespace {


// The context's single AdId and its class-wide dispatcher.
struct AdIdSlot {
    std::unique_ptr<AdId> instance;
    engine::EventDispatcher dispatcher;
};

AdIdSlot& slot() { return GameContext::current().single<AdIdSlot>(); }

engine::AdvertisingIdExtension* extension() {
    return Platform::installed() ? Platform::services().extensions().find<engine::AdvertisingIdExtension>() : nullptr;
}

}  // namespace

AdId& AdId::init() {
    static const Token token;
    auto& s = slot();
    if (!s.instance) {
        s.instance = std::make_unique<AdId>(&token);
        // Started only after the instance is stored, because the event may be dispatched during
        // this call and a listener may then ask for instance().
        s.instance->start();
    }
    return *s.instance;
}

AdId& AdId::instance() {
    auto& s = slot();
    if (!s.instance) throw std::logic_error("Call init method first");
    return *s.instance;
}

bool AdId::exists() {
    auto* s = GameContext::current().find<AdIdSlot>();
    // Uses find, and so copes with a context that has no slot yet.
    return s && s->instance;
}

engine::EventDispatcher& AdId::dispatcher() { return slot().dispatcher; }

void AdId::forgetListener(const void* object) {
    if (auto* s = GameContext::current().find<AdIdSlot>()) s->dispatcher.removeListenersOf(object);
}

bool AdId::isSupported() {
    auto* ext = extension();
    return ext && ext->isSupported();
}

AdId::AdId(const Token* token) {
    if (token == nullptr) throw std::logic_error("Instantiate with init() first");
}

void AdId::start() {
    Log::write("AdId called Constructor");
    auto* ext = extension();
    if (ext) ext->init("");
    if (!ext || !ext->isSupported()) {
        Log::write("IDFA not supported");
        // Answers at once, still inside init, so a listener added after init misses this event.
        received(std::nullopt, false);
        return;
    }
    Log::write("IDFA is supported");
    Log::write("IDFA Supported: true");
    Log::write("IDFA Version:   " + ext->version());
    // The extension may answer after this object is gone; the weak copy of life_ lets the callback
    // notice that before it touches any member.
    std::weak_ptr<char> alive = life_;
    ext->requestId([this, alive](const std::string& id, bool limitTracking) {
        if (alive.expired()) return;
        Log::write("identifier: " + id);
        Log::write(std::string("limit ad tracking: ") + (limitTracking ? "true" : "false"));
        received(id, limitTracking);
    });
}

void AdId::giveUp() {
    // Does nothing once an answer has arrived, so a timer may call it regardless.
    if (answered_) return;
    Log::write("IDFA: no answer in time, going on without an identifier");
    received(std::nullopt, false);
}

void AdId::received(std::optional<std::string> id, bool limitTracking) {
    if (answered_) return;
    // Set before the event goes out, as is the identifier, so a listener can read the result and a
    // nested giveUp does not dispatch a second event.
    answered_ = true;
    id_ = std::move(id);
    trackingEnabled_ = limitTracking;
    engine::Event event(IDFA_RECEIVED);
    dispatcher().dispatchEvent(event);
}

}  // namespace game::privacy
