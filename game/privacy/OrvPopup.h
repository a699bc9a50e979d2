#pragma once

#include "engine/display/Container.h"
#include "game/privacy/IPopupElement.h"

namespace game::privacy {

// The popup container: every element of the current popup is its child.
class OrvPopup : public engine::Container, public IPopupElement {
public:
    // Removes all children, the last first.
    void dispose() override;
};

}  // namespace game::privacy
