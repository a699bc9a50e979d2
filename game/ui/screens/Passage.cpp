/*
 * Changes screens behind a cover, either a curtain or a fade to dark. Both ways start preparing
 * the new screen first, wait for the cover's event and only then show the screen, looking up the
 * root again at that moment.
 */
#include "game/ui/screens/Passage.h"

#include <memory>

#include "game/app/GameEntry.h"
#include "game/app/RootScene.h"
#include "game/events/DarkEvent.h"
#include "game/events/TranstionEvent.h"
#include "game/ui/screens/UITransitionPage.h"
#include "game/utils/DarkScene.h"

namespace game {

void Passage::curtain(int gameId, int badge, const std::string& label) {
    RootScene* root = RootScene::current();
    if (!root) return;
    warmScreen(label);  // made on the worker while the curtain comes down
    auto curtain = root->getChild<UITransitionPage>("transMc");
    // Without a curtain there is no event to wait for, so the screen is shown at once.
    if (!curtain) return root->showScreen(label);
    // The listener removes itself when the curtain is in.
    auto id = std::make_shared<engine::ListenerId>(0);
    // Weak, because the curtain stores this listener and a strong pointer would make it hold
    // itself.
    std::weak_ptr<UITransitionPage> weak = curtain;
    *id = curtain->addEventListener(TranstionEvent::FULL_IN, [weak, id, label](engine::Event&) {
        if (auto c = weak.lock()) c->removeEventListener(TranstionEvent::FULL_IN, *id);
        if (RootScene* r = RootScene::current()) r->showScreen(label);
    });
    curtain->prepare(gameId, badge);
}

void Passage::fade(double speed, const std::string& label) {
    RootScene* root = RootScene::current();
    if (!root || !root->stage()) return;
    warmScreen(label);  // made on the worker while the screen darkens
    auto fade = DarkScene::getInstanse(*root->stage());
    // Shared because the id is known only after the listener, which needs it, has been created.
    auto id = std::make_shared<engine::ListenerId>(0);
    std::weak_ptr<DarkScene> weak = fade;
    *id = fade->addEventListener(DarkEvent::DARK_OVER, [weak, id, label](engine::Event&) {
        if (auto f = weak.lock()) f->removeEventListener(DarkEvent::DARK_OVER, *id);
        if (RootScene* r = RootScene::current()) r->showScreen(label);
    });
    // Started after the listener is added, so DARK_OVER cannot be missed.
    fade->dark(speed);
}

}  // namespace game
