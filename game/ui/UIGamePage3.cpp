/*
 * Gives StagePage a fade, not a curtain, as its exit.
 */
#include "game/ui/UIGamePage3.h"

#include "game/ui/Passage.h"

namespace game {

void UIGamePage3::leave() { Passage::fade(0.05, "show"); }

}  // namespace game
