#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/display/Clip.h"
#include "engine/host/GameContext.h"
#include "engine/library/Library.h"

namespace game {

// Starts the game in the current game context (the caller keeps one alive for the run, longer
// than the root scene): installs the platform services, registers the game's classes, loads the
// symbol library and makes the root scene for the host to show.
engine::ClipPtr createRootScene(const engine::GameContext& context);

// Makes the art of the root scene's screen at `label` on the art cache's worker, so that the
// screen's first frame finds it made (called as the screen before it starts to give way).
void warmScreen(const std::string& label);
// The same for the screen that follows `label` on the root timeline (the first after the last):
// shown while the player is on one screen, the next one's art is made by the time it comes. The care
// screen, played for minutes, warms the nail-art screen itself as its last step starts.
void warmScreenAfter(const std::string& label);

// Lists the art of each screen of the root timeline from screen `from` on, one screen a tick (the
// library keeps each list), so that a screen warming the next one on a tap finds the list made.
void listScreenArt(size_t from = 0);

// Makes the art of the library symbol `symbol` at its frame `frame` on the art cache's worker, at
// the scales it is drawn at when shown as a child of `parent` (which is on the stage). The screen
// warming makes a screen's art at the screen's own scale; art that code shows later, drawn scaled
// inside its symbol, would otherwise be made on the frame it first holds still.
void warmSymbolUnder(const std::string& symbol, int frame, const engine::DisplayObject& parent);

// Makes the art of the library symbol `symbol` at these frames on the art cache's worker and keeps
// it made for the run: for what comes at a tap and covers the screen (the advert's loading cover,
// the curtain between the stages), which no screen warming can see coming.
void keepSymbolArt(const std::string& symbol, std::initializer_list<int> frames);

// Registers every class that drives a library clip (tests call it too).
void registerClasses();

// False, with a log line naming the folder and the file, when no symbol makes the root scene:
// the stage would stay empty.
bool checkRootSymbol(const engine::Library& library, const std::filesystem::path& symbolsDir);

}  // namespace game
