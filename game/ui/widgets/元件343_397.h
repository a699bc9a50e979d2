#pragma once

#include "engine/display/Clip.h"

namespace game {

// A designer's guide left in the art: it hides itself as soon as it is shown.
class 元件343_397 : public engine::Clip {
public:
    void initialize() override;
};

}  // namespace game
