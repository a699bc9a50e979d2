/*
 * Brings the start screen in and leads on from it. initialize waits for the stage, onAdded then
 * tweens the title and the play button to their authored places and listens for a press, and
 * onPlay offers an advert break before it asks the root scene for "game2".
 */
#include "game/ui/screens/UIStartPage.h"

#include "engine/motion/Tween.h"
#include "game/app/Platform.h"
#include "game/app/RootScene.h"
#include "game/ui/screens/AdBreak.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

using engine::PointerEvent;

void UIStartPage::initialize() {
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &UIStartPage::onAdded);
}

void UIStartPage::onAdded(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::ADDED_TO_STAGE, this, &UIStartPage::onAdded);
    auto title = getChildByName("titleMc");
    auto play = getChildByName("playBtn");
    auto more = getChildByName("moreBtn");
    if (title) {
        // Read before the title is moved, as the tween has to end where the layout put it.
        double authoredY = title->y();
        title->setY(TITLE_START_Y);
        engine::Tween::to(Platform::motion(), title, 1, {.y = authoredY});
    }
    if (more) more->setX(BUTTONS_START_X);
    if (play) {
        double authoredX = play->x();
        play->setX(BUTTONS_START_X);
        // The delay equals the title's tween time, so the button sets off as the title arrives.
        engine::Tween::to(Platform::motion(), play, 1, {.x = authoredX, .delay = 1});
        play->addEventListener(PointerEvent::MOUSE_DOWN, this, &UIStartPage::onPlay);
        ButtonFeedback::attach(play);
    }
}

void UIStartPage::onPlay(PointerEvent&) {
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "ClickSound", 1);
    // The listener goes at the first press, so a second one can't start another break or screen
    // change.
    if (auto play = requireChild("playBtn"))
        play->removeEventListener(PointerEvent::MOUSE_DOWN, this, &UIStartPage::onPlay);
    std::weak_ptr<engine::DisplayObject> self = weak_from_this();
    auto goOn = [self] {
        if (self.expired()) return;
        if (RootScene* root = RootScene::current()) root->showScreen("game2");
    };
    // goOn is handed to the break; when none starts it has to be called here, or the player would
    // stay on this page.
    if (!AdBreak::start(goOn)) goOn();
}

}  // namespace game
