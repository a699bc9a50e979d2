#include "game/app/Platform.h"

#include <stdexcept>

namespace game {

namespace {
engine::Services* gServices = nullptr;
}

engine::Services& Platform::services() {
    if (!gServices) throw std::logic_error("Platform services are not installed");
    return *gServices;
}

bool Platform::installed() { return gServices != nullptr; }

void Platform::install(engine::Services* services) { gServices = services; }

}  // namespace game
