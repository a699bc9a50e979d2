/*
 * Gives StagePage the curtain passage to run on the press.
 */
#include "game/ui/UIGamePage2.h"

#include "game/ui/Passage.h"

namespace game {

void UIGamePage2::leave() { Passage::curtain(3, 3, "game4"); }

}  // namespace game
