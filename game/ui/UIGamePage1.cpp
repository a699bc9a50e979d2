/*
 * Supplies the exit that StagePage takes after the button press.
 */
#include "game/ui/UIGamePage1.h"

#include "game/ui/Passage.h"

namespace game {

void UIGamePage1::leave() { Passage::curtain(2, 2, "game3"); }

}  // namespace game
