/*
 * Keeps one clip under the pointer by moving it on each of its own frame ticks. setCursor hands
 * over from the old tool to the new.
 */
#include "game/utils/Cursor.h"

#include "engine/display/Container.h"
#include "game/app/GameContext.h"

namespace game {

Cursor& Cursor::getInstance() { return GameContext::current().single<Cursor>(); }

void Cursor::release() {
    auto tool = cursor_.lock();
    cursor_.reset();
    if (!tool) return;
    tool->removeEventListener(engine::Event::ENTER_FRAME, follow_);
    tool->setX(PARKED_X);
}

void Cursor::setCursor(std::shared_ptr<engine::DisplayObject> clip, bool isClick) {
    // Runs first even for the same clip, which would otherwise keep two follow listeners.
    release();
    if (!clip) return;
    cursor_ = clip;
    clip->setMouseEnabled(isClick);
    if (auto* box = clip->asContainer()) box->setMouseChildren(isClick);
    engine::DisplayObject* tool = clip.get();
    follow_ = clip->addEventListener(engine::Event::ENTER_FRAME, [tool](engine::Event&) {
        if (auto* parent = tool->parent()) tool->setPosition(parent->mouseX(), parent->mouseY());
    });
}

}  // namespace game
