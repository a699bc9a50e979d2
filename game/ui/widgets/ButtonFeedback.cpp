#include "game/ui/widgets/ButtonFeedback.h"

#include "engine/display/Container.h"
#include "engine/events/PointerEvent.h"

namespace game {

std::shared_ptr<ButtonFeedback> ButtonFeedback::attach(const std::shared_ptr<engine::DisplayObject>& button) {
    if (!button) return nullptr;
    auto feedback = std::make_shared<ButtonFeedback>();
    feedback->button_ = button;
    button->setButtonMode(true);
    // The button's listeners own the feedback; it only watches the button.
    feedback->overId_ = button->addEventListener(engine::PointerEvent::MOUSE_OVER,
                                                 [feedback](engine::Event&) { feedback->over(); });
    feedback->outId_ = button->addEventListener(engine::PointerEvent::MOUSE_OUT,
                                                [feedback](engine::Event& e) { feedback->out(e); });
    return feedback;
}

void ButtonFeedback::over() {
    auto b = button_.lock();
    if (!b || over_) return;
    over_ = true;
    scaleX_ = b->scaleX();
    scaleY_ = b->scaleY();
    b->setFilters({engine::GlowFilter{GLOW_COLOR, 1, 10, 10, 2, 2}});
    b->setScaleX(scaleX_ * ENLARGE);
    b->setScaleY(scaleY_ * ENLARGE);
}

void ButtonFeedback::out(engine::Event& e) {
    auto b = button_.lock();
    // Leaving a child for the button itself is not leaving the button.
    auto* related = static_cast<engine::PointerEvent&>(e).relatedObject;
    if (!b || !over_ || (related && b->asContainer() && b->asContainer()->contains(*related))) return;
    over_ = false;
    b->setFilters({});
    b->setScaleX(scaleX_);
    b->setScaleY(scaleY_);
}

void ButtonFeedback::freeze() {
    auto b = button_.lock();
    if (!b) return;
    b->removeEventListener(engine::PointerEvent::MOUSE_OVER, overId_);
    b->removeEventListener(engine::PointerEvent::MOUSE_OUT, outId_);
    b->setFilters({});
}

void ButtonFeedback::detach() {
    auto b = button_.lock();
    freeze();
    if (!b || !over_) return;
    over_ = false;
    b->setScaleX(scaleX_);
    b->setScaleY(scaleY_);
}

}  // namespace game
