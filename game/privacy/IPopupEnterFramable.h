#pragma once

#include <string>

#include "game/privacy/IPopupElement.h"

namespace game::privacy {

// An element with a per-frame command list, run by the controller's per-frame pass.
class IPopupEnterFramable : public IPopupElement {
public:
    virtual const std::string& onEf() const = 0;
    virtual void setOnEf(std::string commands) = 0;
};

}  // namespace game::privacy
