/*
 * Turns one sound on or off per click. The playhead is the only record of the state: on() reads
 * the frame, onClick moves it and then tells SoundPlayControl. Music also starts once, when the
 * toggle first reaches the stage.
 */
#include "game/ui/widgets/SoundToggle.h"

#include "game/ui/widgets/ButtonFeedback.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

void SoundToggle::initialize() {
    addFrameScript(1, [this] { stop(); });
    gotoAndStop(1);
    setMouseChildren(false);
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &SoundToggle::onAdded);
    addEventListener(engine::PointerEvent::CLICK, this, &SoundToggle::onClick);
}

void SoundToggle::onAdded(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::ADDED_TO_STAGE, this, &SoundToggle::onAdded);
    ButtonFeedback::attach(shared_from_this());
    if (kind_ == Kind::Music) SoundPlayControl::playSoundMethod(SoundPlayControl::BG, "BGM");
}

void SoundToggle::onClick(engine::PointerEvent&) {
    // Read before gotoAndStop: once the frame has moved, on() gives the new state.
    bool turnOff = on();
    gotoAndStop(turnOff ? 2 : 1);
    if (kind_ == Kind::Music) {
        if (turnOff) SoundPlayControl::stopSoundMethod(SoundPlayControl::BG);
        else SoundPlayControl::playSoundMethod(SoundPlayControl::BG, "BGM");
    } else {
        // Passes 0 to turn the effects off, 1 for on.
        SoundPlayControl::gamesJYMute(turnOff ? 0 : 1);
    }
}

}  // namespace game
