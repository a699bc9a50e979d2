/*
 * Empties the popup from the end, so the remaining children keep their indices.
 */
#include "game/privacy/OrvPopup.h"

namespace game::privacy {

void OrvPopup::dispose() {
    while (numChildren() > 0) removeChildAt(numChildren() - 1);
}

}  // namespace game::privacy
