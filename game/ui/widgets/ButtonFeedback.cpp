#include "game/ui/widgets/ButtonFeedback.h"

#include "engine/display/Container.h"
#include "engine/events/PointerEvent.h"

namespace game {

namespace {

// The scale the button had before the pointer came, kept so that leaving restores it exactly.
struct Feedback {
    double scaleX = 1;
    double scaleY = 1;
    bool over = false;
};

}  // namespace

void ButtonFeedback::attach(const std::shared_ptr<engine::DisplayObject>& button) {
    if (!button) return;
    auto state = std::make_shared<Feedback>();
    std::weak_ptr<engine::DisplayObject> weak = button;
    button->setButtonMode(true);
    button->addEventListener(engine::PointerEvent::MOUSE_OVER, [weak, state](engine::Event&) {
        auto b = weak.lock();
        if (!b || state->over) return;
        state->over = true;
        state->scaleX = b->scaleX();
        state->scaleY = b->scaleY();
        b->setFilters({engine::GlowFilter{GLOW_COLOR, 1, 10, 10, 2, 2}});
        b->setScaleX(state->scaleX * ENLARGE);
        b->setScaleY(state->scaleY * ENLARGE);
    });
    button->addEventListener(engine::PointerEvent::MOUSE_OUT, [weak, state](engine::Event& e) {
        auto b = weak.lock();
        // Leaving a child for the button itself is not leaving the button.
        auto* related = static_cast<engine::PointerEvent&>(e).relatedObject;
        if (!b || !state->over || (related && b->asContainer() && b->asContainer()->contains(*related))) return;
        state->over = false;
        b->setFilters({});
        b->setScaleX(state->scaleX);
        b->setScaleY(state->scaleY);
    });
}

}  // namespace game
