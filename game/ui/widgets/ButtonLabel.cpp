/*
 * Fills a button's label when frame 1 runs; without a root scene or its text call, the field is
 * left as it was.
 */
#include "game/ui/widgets/ButtonLabel.h"

#include "engine/display/TextField.h"
#include "game/app/RootScene.h"

namespace game {

void ButtonLabel::initialize() {
    setMouseChildren(false);  // the press belongs to the button
    addFrameScript(1, [this] {
        stop();
        auto txt = getChild<engine::TextField>("txt");
        RootScene* root = RootScene::current();
        if (txt && root && root->locTx) root->locTx(txt, key_, maxLine_, true, "caseUp");
    });
}

}  // namespace game
