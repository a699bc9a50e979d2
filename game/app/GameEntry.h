#pragma once

#include "engine/display/Clip.h"
#include "engine/host/GameContext.h"

namespace game {

// Starts the game: installs the platform services, registers the game's classes, loads the
// symbol library and makes the root scene for the host to show.
engine::ClipPtr createRootScene(const engine::GameContext& context);

// Registers every class that drives a library clip (tests call it too).
void registerClasses();

}  // namespace game
