/*
 * Reads the platform facts once, at construction, and logs them; the getters then return these
 * fixed values.
 */
#include "game/privacy/PlatformPrivacy.h"

#include "engine/services/Services.h"
#include "engine/util/Log.h"
#include "game/app/Platform.h"

namespace game::privacy {

PlatformPrivacy::PlatformPrivacy() {
    if (Platform::installed()) {
        const auto& device = Platform::services().device();
        platformOS_ = device.systemCode();
        runtimeFound_ = true;
        if (!device.applicationId().empty()) applicationID_ = device.applicationId();
    }
    // Mobile is the default, and only a system code containing one of these desktop names clears
    // it. With no platform installed nothing matches, so the result stays mobile.
    for (const char* desktop : {"WIN", "MAC", "LNX"})
        if (platformOS_.find(desktop) != std::string::npos) mobile_ = false;
    engine::Log::write(std::string("[Platform]   ") + (runtimeFound_ ? "GLINTORA" : "NO-RUNTIME") + ", " +
                       (mobile_ ? "MOBILE" : "DESKTOP") + ", " + platformOS_ + ", APP_ID:" + applicationID_);
}

}  // namespace game::privacy
