#pragma once

#include "engine/display/Container.h"
#include "engine/display/Stage.h"

namespace game {

// The leave-and-resume dialog; today it never opens a panel.
class LeaveUi {
public:
    LeaveUi(engine::Stage& stage, engine::Container& root);

    bool resumeOn = false;
    bool backgroundMode = false;
};

}  // namespace game
