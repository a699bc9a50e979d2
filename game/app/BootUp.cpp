#include "game/app/BootUp.h"

#include "engine/display/Clip.h"

namespace game {

std::shared_ptr<BootUp> BootUp::instance;

std::shared_ptr<BootUp> BootUp::init() {
    if (!instance) instance = std::make_shared<BootUp>();
    return instance;
}

BootUp::BootUp() {
    setName("bootUp");
    addEventListener(engine::Event::ENTER_FRAME, this, &BootUp::onTick);
}

void BootUp::onTick(engine::Event&) {
    removeEventListener(engine::Event::ENTER_FRAME, this, &BootUp::onTick);
    // What the gate does when its popups close for the first time.
    if (parent())
        if (auto bar = parent()->getChild<engine::Clip>("bar_content")) {
            bar->setVisible(true);
            bar->gotoAndStop(1);
        }
    isInit = true;
}

}  // namespace game
