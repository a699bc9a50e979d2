/*
 * Makes the clip a button whose click goes to the root scene's btnLinkHandler; with no current
 * root scene the click does nothing.
 */
#include "game/ui/widgets/MoreGamesLink.h"

#include "game/app/RootScene.h"
#include "game/ui/widgets/ButtonFeedback.h"

namespace game {

void MoreGamesLink::initialize() {
    addFrameScript(1, [this] {
        addEventListener(engine::PointerEvent::CLICK, this, &MoreGamesLink::onClick);
        // The clip itself is then the target, not a part of its picture.
        setMouseChildren(false);
        ButtonFeedback::attach(shared_from_this());
    });
}

void MoreGamesLink::onClick(engine::PointerEvent& e) {
    if (RootScene* root = RootScene::current()) root->btnLinkHandler(&e);
}

}  // namespace game
