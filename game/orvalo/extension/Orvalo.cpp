/*
 * Turns calls to a native plugin into plain answers, and the plugin's status reports into events.
 * The one instance of a game context is made on first use by create, which also connects the
 * status listener; service, init and isSupported go through it. Queries run over context_, a
 * pointer borrowed from the extension registry and cleared by dispose. In the other direction,
 * onStatus receives a code with its text and dispatches the matching event.
 */
#include "game/orvalo/extension/Orvalo.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/ext/PromoPlugin.h"
#include "engine/services/Services.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/orvalo/extension/ExtensionErrorEvent.h"
#include "game/orvalo/extension/PackageManagerEvent.h"

namespace game::orvalo::extension {

namespace {

// The bridge's process-wide part: the one instance and the flag that lets only the class make it.
struct BridgeState {
    std::shared_ptr<Orvalo> instance;
    bool permitted = false;
};

BridgeState& state() { return GameContext::current().single<BridgeState>(); }

}  // namespace

std::shared_ptr<Orvalo> Orvalo::create() {
    auto& s = state();
    if (s.instance) return s.instance;
    // std::make_shared needs a public constructor, so this flag is what keeps others from using
    // it. It is up only while the object is built and is lowered on failure too, so a failed
    // attempt does not leave construction open.
    s.permitted = true;
    std::shared_ptr<Orvalo> made;
    try {
        made = std::make_shared<Orvalo>();
    } catch (...) {
        s.permitted = false;
        throw;
    }
    s.permitted = false;
    // A weak listener: the native side never keeps the bridge alive.
    std::weak_ptr<Orvalo> weak = made;
    // Connected here and not in the constructor, because a weak pointer to the bridge exists only
    // once the shared pointer does.
    made->context_->setStatusListener([weak](const std::string& code, const std::string& level) {
        if (auto bridge = weak.lock()) bridge->onStatus(code, level);
    });
    // Stored last: when construction throws, no instance is kept and the next call tries again.
    s.instance = made;
    return made;
}

Orvalo::Orvalo() {
    if (!state().permitted) throw std::runtime_error(SINGLETON_ERROR);
    context_ = Platform::installed() ? Platform::services().extensions().find<engine::PromoPlugin>() : nullptr;
    if (!context_) throw std::runtime_error(CREATION_ERROR);
}

// The native side may already be gone (at the process's exit); its listener holds the bridge
// weakly, so nothing needs undoing here.
Orvalo::~Orvalo() = default;

Orvalo& Orvalo::service() { return *create(); }

void Orvalo::init(const std::string&) { create(); }

bool Orvalo::isSupported() { return service().callSupported(); }

void Orvalo::dispose() {
    auto& s = state();
    if (!s.instance) return;
    // The listener is removed while the context is still known. Clearing context_ afterwards makes
    // a bridge that someone still holds answer with its fallbacks instead of calling the plugin.
    if (s.instance->context_) s.instance->context_->setStatusListener(nullptr);
    s.instance->context_ = nullptr;
    s.instance.reset();
}

bool Orvalo::callSupported() {
    if (!context_) return false;
    try {
        auto answer = context_->call("isSupported");
        return answer.is_boolean() && answer.get<bool>();
    } catch (const std::exception&) {
        return false;
    }
}

// The fallback covers a disposed bridge, a call that throws and an answer that is not text, so
// callers need no error handling.
std::string Orvalo::callText(const std::string& function, const char* fallback) {
    if (!context_) return fallback;
    try {
        auto answer = context_->call(function);
        return answer.is_string() ? answer.get<std::string>() : fallback;
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string Orvalo::nativeVersion() { return callText("version", VERSION_DEFAULT); }

std::string Orvalo::implementation() { return callText("implementation", IMPLEMENTATION_DEFAULT); }

std::string Orvalo::uniqueId(const std::string& kind) {
    if (!context_) throw std::runtime_error(CREATION_ERROR);
    // Unlike in callText, an exception from the call itself goes on to the caller, since no
    // substitute id would be meaningful.
    auto answer = context_->call("deviceUniqueId", nlohmann::json::array({kind}));
    if (!answer.is_string()) throw std::runtime_error("deviceUniqueId gave no text");
    return answer.get<std::string>();
}

engine::ListenerId Orvalo::addEventListener(const std::string& type, Handler handler, bool useCapture, int priority) {
    // The handler is registered before the native side is asked, so the caller gets a valid
    // listener id even when that request fails.
    auto id = EventDispatcher::addEventListener(type, std::move(handler), useCapture, priority);
    if (type == PackageManagerEvent::PACKAGE_REMOVED && context_) {
        try {
            context_->call("addEventListener", nlohmann::json::array({type}));
        } catch (const std::exception&) {
            // The native side cannot report removals; the listener simply never hears of one.
        }
    }
    return id;
}

// Codes other than the two tested here are ignored.
void Orvalo::onStatus(const std::string& code, const std::string& level) {
    if (code == "extension:error") {
        ExtensionErrorEvent event(level);
        dispatchEvent(event);
    } else if (code == PackageManagerEvent::PACKAGE_REMOVED) {
        // With exceptions switched off, malformed text gives a discarded value, which is not an
        // object and fails the next test. {"packageName":"a.b"} dispatches an event for a.b, while
        // {"packageName":5} dispatches nothing.
        auto parsed = nlohmann::json::parse(level, nullptr, false);
        if (!parsed.is_object()) return;  // a notice that cannot be read is dropped
        auto name = parsed.find("packageName");
        if (name == parsed.end() || !name->is_string()) return;
        PackageManagerEvent event(PackageManagerEvent::PACKAGE_REMOVED, name->get<std::string>());
        dispatchEvent(event);
    }
}

}  // namespace game::orvalo::extension
