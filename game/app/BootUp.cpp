#include "game/app/BootUp.h"

#include "engine/display/Clip.h"
#include "game/app/GameContext.h"
#include "game/privacy/PopupScriptFile.h"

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
    // Test runs may show the popups of a script file first (until the consent loader is here).
    auto& scriptFile = GameContext::current().single<privacy::PopupScriptFile>();
    if (scriptFile.wanted() && parent()) {
        scriptFile.start(*parent(), [this] { formsClosed(); });
        return;
    }
    formsClosed();
}

void BootUp::formsClosed() {
    // What the gate does when its popups close for the first time.
    if (parent())
        if (auto bar = parent()->getChild<engine::Clip>("bar_content")) {
            bar->setVisible(true);
            bar->gotoAndStop(1);
        }
    isInit = true;
}

}  // namespace game
