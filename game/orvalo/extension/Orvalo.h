#pragma once

#include <memory>
#include <string>

#include "engine/events/EventDispatcher.h"

namespace engine {
class PromoPlugin;
}

namespace game::orvalo::extension {

// The game's side of the publisher's native extension "com.orvalo.Plugin": the device's unique
// id and package-removed notices. One instance per game context, made only through `service`,
// `init` or `isSupported`; it dispatches PackageManagerEvent and ExtensionErrorEvent.
class Orvalo : public engine::EventDispatcher, public std::enable_shared_from_this<Orvalo> {
public:
    static constexpr const char* EXT_CONTEXT_ID = "com.orvalo.Plugin";
    static constexpr const char* VERSION = "1.1.129";
    static constexpr const char* VERSION_DEFAULT = "0";
    static constexpr const char* IMPLEMENTATION_DEFAULT = "unknown";
    static constexpr const char* VENDOR = "vendor";
    static constexpr const char* CREATION_ERROR = "The native extension context could not be created";
    static constexpr const char* SINGLETON_ERROR =
        "The singleton has already been created. Use Orvalo.service to access the functionality";

    // The instance, made on first use; throws std::runtime_error(CREATION_ERROR) on a device
    // without the extension.
    static Orvalo& service();
    // Makes the instance; the key is not used.
    static void init(const std::string& key = "");
    static bool isSupported();
    // Stops listening to the native side and forgets the instance.
    static void dispose();

    // Throws SINGLETON_ERROR: only the class makes its instance.
    Orvalo();
    ~Orvalo() override;

    std::string version() const { return VERSION; }
    std::string nativeVersion();
    std::string implementation();
    // The native side's id of this device; throws std::runtime_error when it cannot tell.
    std::string uniqueId(const std::string& kind = VENDOR);

    // As EventDispatcher's; for PACKAGE_REMOVED it also asks the native side to report removals.
    engine::ListenerId addEventListener(const std::string& type, Handler handler, bool useCapture = false,
                                        int priority = 0);

    // What the native side reports: (code, level).
    void onStatus(const std::string& code, const std::string& level);

private:
    static std::shared_ptr<Orvalo> create();
    bool callSupported();
    std::string callText(const std::string& function, const char* fallback);

    engine::PromoPlugin* context_ = nullptr;
};

}  // namespace game::orvalo::extension
