#include "game/privacy/CtrlEU.h"

#include "game/app/GameContext.h"
#include "game/privacy/OrvPopup.h"

namespace game::privacy {

namespace {
// The controller made last in a game context.
struct Latest {
    std::weak_ptr<CtrlEU> controller;
};
}  // namespace

std::shared_ptr<CtrlEU> CtrlEU::INS() { return GameContext::current().single<Latest>().controller.lock(); }

std::shared_ptr<CtrlEU> CtrlEU::create(Setup setup) {
    auto made = std::make_shared<CtrlEU>(std::move(setup));
    GameContext::current().single<Latest>().controller = made;
    return made;
}

CtrlEU::CtrlEU(Setup setup) : setup_(std::move(setup)) { defaultSettingsData = FALLBACK_SCRIPT; }
CtrlEU::~CtrlEU() = default;

}  // namespace game::privacy
