/*
 * Keeps two raw pointers in one record of the current game context and hands them out to code that
 * has no stage to ask. Both start null, so installation must come first: until then services() and
 * runtime() throw, while library() returns null.
 */
#include "game/app/Platform.h"

#include <stdexcept>

#include "engine/host/Runtime.h"
#include "game/app/GameContext.h"

namespace game {

namespace {
struct Installed {
    engine::Services* services = nullptr;
    engine::Runtime* runtime = nullptr;
};
Installed& installedServices() { return GameContext::current().single<Installed>(); }
}  // namespace

engine::Services& Platform::services() {
    engine::Services* services = installedServices().services;
    if (!services) throw std::logic_error("Platform services are not installed");
    return *services;
}

bool Platform::installed() { return installedServices().services != nullptr; }

// The pointer is stored as given and never deleted here, so its owner must keep the object alive;
// installing null makes services() throw again.
void Platform::install(engine::Services* services) { installedServices().services = services; }

engine::Runtime& Platform::runtime() {
    engine::Runtime* runtime = installedServices().runtime;
    if (!runtime) throw std::logic_error("no runtime is installed for the game");
    return *runtime;
}

engine::Motion& Platform::motion() { return runtime().motion(); }

bool Platform::hasRuntime() { return installedServices().runtime != nullptr; }

void Platform::installRuntime(engine::Runtime* runtime) { installedServices().runtime = runtime; }

engine::Library* Platform::library() {
    engine::Runtime* runtime = installedServices().runtime;
    return runtime ? runtime->library() : nullptr;
}

}  // namespace game
