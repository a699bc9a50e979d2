#pragma once

namespace game::privacy {

// What the controller asks of everything it puts in a popup.
class IPopupElement {
public:
    virtual ~IPopupElement() = default;
    // Releases the element's listeners and inner parts.
    virtual void dispose() = 0;
};

}  // namespace game::privacy
