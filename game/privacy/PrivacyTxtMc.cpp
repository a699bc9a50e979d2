/*
 * Stops the clip on its first frame and hands it to BootUp, when one exists, to receive the
 * settings control.
 */
#include "game/privacy/PrivacyTxtMc.h"

#include "game/app/BootUp.h"

namespace game::privacy {

void PrivacyTxtMc::initialize() {
    addFrameScript(1, [this] {
        stop();
        if (BootUp::exists()) BootUp::instance().addConfigBtn(*this);
    });
}

}  // namespace game::privacy
