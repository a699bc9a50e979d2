/*
 * Holds the clip on frame 1 and writes its two captions there from the shared string table, so the
 * wording comes from the table, not the artwork.
 */
#include "game/app/Loading.h"

#include "engine/display/TextField.h"
#include "game/localization/LocalizationGAMETITLE.h"

namespace game {

void Loading::initialize() {
    addFrameScript(1, [this] { frame1(); });
}

void Loading::frame1() {
    stop();
    auto& loc = loc::LocalizationGAMETITLE::instance();
    if (auto f = requireChild<engine::TextField>("loading")) loc.locText(f, loc.IDS_TR_LOADING, 1, true, "caseUp");
    if (auto f = requireChild<engine::TextField>("wait")) loc.locText(f, loc.IDS_TR_PLEASE_WAIT, 1);
}

}  // namespace game
