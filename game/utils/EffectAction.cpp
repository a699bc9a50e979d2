/*
 * Hooks one shared listener object to the pointer events of clips and, on each event, replaces the
 * filter list of the object the event points to.
 */
#include "game/utils/EffectAction.h"

#include "game/app/GameContext.h"

namespace game {

using engine::PointerEvent;

EffectAction& EffectAction::instance() { return GameContext::current().single<EffectAction>(); }

engine::GlowFilter EffectAction::glow() {
    engine::GlowFilter g;
    g.color = GLOW_COLOR;
    g.alpha = 1;
    g.blurX = g.blurY = 10;
    g.strength = 2;
    g.quality = 2;
    return g;
}

void EffectAction::addEventEffect(engine::DisplayObject& clip, bool isTarget) {
    EffectAction& effect = instance();
    effect.isTarget_ = isTarget;
    clip.addEventListener(PointerEvent::MOUSE_OVER, &effect, &EffectAction::overHd);
    clip.addEventListener(PointerEvent::MOUSE_OUT, &effect, &EffectAction::outHd);
}

void EffectAction::removeEventEffect(engine::DisplayObject& clip) {
    EffectAction& effect = instance();
    // Needed while the pointer is still over the clip: with the listeners gone, no out event would
    // clear its glow.
    clip.setFilters({});
    clip.removeEventListener(PointerEvent::MOUSE_OVER, &effect, &EffectAction::overHd);
    clip.removeEventListener(PointerEvent::MOUSE_OUT, &effect, &EffectAction::outHd);
}

engine::DisplayObject* EffectAction::glowing(PointerEvent& e) const {
    // The cast gives null when the event's object is not a display object, and both handlers then
    // do nothing.
    return dynamic_cast<engine::DisplayObject*>(isTarget_ ? e.target() : e.currentTarget());
}

void EffectAction::overHd(PointerEvent& e) {
    // Setting the list instead of adding to it keeps repeated over events at one glow.
    if (auto* o = glowing(e)) o->setFilters({glow()});
}

void EffectAction::outHd(PointerEvent& e) {
    if (auto* o = glowing(e)) o->setFilters({});
}

}  // namespace game
