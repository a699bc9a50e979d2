#include "game/app/Platform.h"

#include <stdexcept>

#include "game/app/GameContext.h"

namespace game {

namespace {
struct Installed {
    engine::Services* services = nullptr;
};
Installed& installedServices() { return GameContext::current().single<Installed>(); }
}  // namespace

engine::Services& Platform::services() {
    engine::Services* services = installedServices().services;
    if (!services) throw std::logic_error("Platform services are not installed");
    return *services;
}

bool Platform::installed() { return installedServices().services != nullptr; }

void Platform::install(engine::Services* services) { installedServices().services = services; }

}  // namespace game
