/*
 * Runs a step that needs no pointer input. workInit swaps the stage's hand for this clip and hands
 * it to the timeline, whose callback, done, hides the clip, shows the wet hand and dispatches the
 * completion event.
 */
#include "game/ui/care/UIGame1_Spa.h"

#include "game/events/StepCompleteEvent.h"

namespace game {

using engine::Event;

void UIGame1_Spa::initialize() {
    gotoAndStop(1);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &UIGame1_Spa::onRemoved);
}

// The timeline holds the clip while it watches: let go when the screen goes.
void UIGame1_Spa::onRemoved(Event& e) {
    // Removal events aimed at another object leave the timeline running.
    if (e.target() == this) timeline_.cancel();
}

std::shared_ptr<engine::DisplayObject> UIGame1_Spa::handChild(const char* name) const {
    auto screen = game1Mc_.lock();
    auto hand = screen ? screen->getChild<engine::Container>("handMc") : nullptr;
    return hand ? hand->getChildByName(name) : nullptr;
}

void UIGame1_Spa::workInit(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc) {
    game1Mc_ = std::static_pointer_cast<engine::Container>(game1Mc.shared_from_this());
    eventMc_ = eventMc;
    // This is the child inside the screen's container of the same name. game1Mc_ must already be
    // set, since handChild searches through it.
    if (auto inner = handChild("handMc")) inner->setVisible(false);
    if (auto nails = handChild("zhijia")) nails->setVisible(false);
    setVisible(true);
    timeline_.init(std::static_pointer_cast<engine::Clip>(shared_from_this()), [this] { done(); }, FIRST_FRAME);
}

void UIGame1_Spa::done() {
    setVisible(false);
    if (auto wet = handChild("cagan1")) wet->setVisible(true);
    StepCompleteEvent finished(LABEL);
    // If both the given target and the screen are gone, the step ends without telling anyone.
    auto target = eventMc_.lock();
    if (!target) target = game1Mc_.lock();
    if (target) target->dispatchEvent(finished);
}

}  // namespace game
