/*
 * Runs a screen that has a single way out. Once the screen itself reaches the stage, its named
 * button is wired, and a press plays the click and calls the subclass's leave.
 */
#include "game/ui/StagePage.h"

#include "game/ui/ButtonFeedback.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

void StagePage::initialize() {
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &StagePage::onAdded);
}

void StagePage::onAdded(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::ADDED_TO_STAGE, this, &StagePage::onAdded);
    if (auto button = getChildByName(buttonName_)) {
        button->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &StagePage::onPress);
        ButtonFeedback::attach(button);
    }
}

void StagePage::onPress(engine::PointerEvent&) {
    // The listener goes before leave runs, so further presses during the passage cannot start it
    // again.
    if (auto button = getChildByName(buttonName_))
        button->removeEventListener(engine::PointerEvent::MOUSE_DOWN, this, &StagePage::onPress);
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "ClickSound", 1);
    leave();
}

}  // namespace game
