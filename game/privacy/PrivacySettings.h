#pragma once

#include <string>

#include "game/app/GameContext.h"

namespace engine {
class Library;
}

namespace game::privacy {

// The consent package's settings, set by the game's entry from the settings file.
struct PrivacySettings {
    // The consent server's base URL (http or https), ending in "/": "http://127.0.0.1:8765/consent/".
    std::string consentBaseUrl;
    // True: a player whose age is unknown counts as a child, and no advertising id is reported.
    bool childSafe = false;
    // For test runs: a popup script file taken in place of the consent server's script ("": none).
    std::string popupScriptFile;
    // The symbols of the window, the settings control, the cookie bar and the popups; none: plain
    // stand-ins drawn in code.
    const engine::Library* library = nullptr;
    // True: every store link of the promotion screens first asks a grown-up's sum (ParentalGate).
    bool parentalGate = false;

    // The settings of the current game context.
    static PrivacySettings& INS() { return GameContext::current().single<PrivacySettings>(); }
};

}  // namespace game::privacy
