/*
 * Closes the loop of screens by fading to the start again.
 */
#include "game/ui/UIShowPage.h"

#include "game/ui/Passage.h"

namespace game {

void UIShowPage::leave() { Passage::fade(0.05, "start"); }

}  // namespace game
