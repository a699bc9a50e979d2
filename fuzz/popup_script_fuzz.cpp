// Popup scripts come from the network: reading any text as a script, and as a command list,
// must never crash, whatever popups, elements and commands it makes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/library/Library.h"
#include "game/app/GameContext.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/ScriptReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    game::GameContext context;
    game::privacy::ScriptReader::objects(text);
    game::privacy::ScriptReader::params(text);
    // The game's own symbols, so that keypads, picker and task are built with all their parts.
    static const engine::Library library(GLINTORA_ASSETS_DIR "/symbols", GLINTORA_ASSETS_DIR "/art");
    game::privacy::CtrlEU::Setup setup;
    setup.library = &library;
    auto ctrl = game::privacy::CtrlEU::create(setup);
    ctrl->parse(text);
    ctrl->onFrame();
    ctrl->parseCmdList(text);
    ctrl->onFrame();
    ctrl->gotoPopup("game");
    return 0;
}
