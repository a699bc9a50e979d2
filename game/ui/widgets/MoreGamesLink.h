#pragma once

#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"

namespace game {

// A more-games button: a click on it opens the more-games panel through the root scene.
class MoreGamesLink : public engine::Clip {
public:
    void initialize() override;

private:
    void onClick(engine::PointerEvent& e);
};

}  // namespace game
