#pragma once

#include <memory>

#include "engine/display/Container.h"

namespace game {

// The consent gate, a child of the root scene: today it finds consent complete on the first tick,
// shows the preloader's progress view and reports isInit.
class BootUp : public engine::Container {
public:
    // The single gate, created on the first call; the root scene adds it as its child.
    static std::shared_ptr<BootUp> init();
    static std::shared_ptr<BootUp> instance;

    BootUp();
    bool isInit = false;

private:
    void onTick(engine::Event&);
    void formsClosed();
};

}  // namespace game
