/*
 * Runs the curtain between stages as a chain in which each step starts the next. prepare sets the
 * frame and slides the curtain down, fullIn reports FULL_IN and grows the badges, playBadge runs
 * the badge numbered frame_ until it says "over", and a click on that badge leads to slideOut,
 * which reports FULL_OUT and hides the curtain. gameId_ and frame_, set by prepare, steer all the
 * later steps.
 */
#include "game/ui/screens/UITransitionPage.h"

#include <string>

#include "engine/motion/Tween.h"
#include "game/app/Platform.h"
#include "game/events/TranstionEvent.h"
#include "game/ui/screens/AdBreak.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

using engine::PointerEvent;
using engine::Tween;

void UITransitionPage::initialize() {
    addFrameScript(1, [this] { setVisible(false); });
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &UITransitionPage::onFirstAdded);
}

void UITransitionPage::onFirstAdded(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::ADDED_TO_STAGE, this, &UITransitionPage::onFirstAdded);
    stop();
    setVisible(false);
}

std::shared_ptr<engine::Clip> UITransitionPage::badgeClip(int n) const {
    return getChild<engine::Clip>("ba" + std::to_string(n));
}

// Slides the curtain from y -598 to 386 in one second. The script of frame 1 hides the curtain, so
// setVisible(true) has to come after the frame change.
void UITransitionPage::prepare(int gameId, int frame) {
    gameId_ = gameId;
    frame_ = frame;
    setY(START_Y);
    gotoAndStop(gameId);
    showStageIcons();
    if (gameId == 2) {
        // For gameId 2 the badges start at scale 0, to be grown in fullIn, and take no pointer
        // until onBadgeOver allows it.
        setMouseChildren(false);
        for (int i = 1; i <= 3; ++i)
            if (auto b = badgeClip(i)) b->setScale(0);
    }
    setVisible(true);
    Tween::to(Platform::motion(), shared_from_this(), 1, {.y = COVER_Y, .onComplete = [this] { fullIn(); }});
}

void UITransitionPage::showStageIcons() {
    for (int i = 1; i <= 3; ++i)
        if (auto b = badgeClip(i))
            if (auto icon = b->requireChild<engine::Clip>("icon")) icon->gotoAndStop(i);
}

void UITransitionPage::fullIn() {
    // A listener of the event may let go of the curtain; this reference keeps it alive until the
    // method ends.
    auto keep = shared_from_this();
    TranstionEvent in(TranstionEvent::FULL_IN);
    dispatchEvent(in);
    // For gameId 1 the chain ends here: no badge is shown and no click awaited.
    if (gameId_ == 1) return;
    // Badges up to `done` stand on frame 10, the others on frame 1. With gameId 2 badge 1 is done,
    // with 3 badges 1 and 2 are.
    int done = gameId_ == 2 ? 1 : 2;
    for (int i = 1; i <= 3; ++i)
        if (auto b = badgeClip(i)) b->gotoAndStop(i <= done ? 10 : 1);
    auto grow = [](const std::shared_ptr<engine::Clip>& b, std::function<void()> then) {
        if (b) Tween::to(Platform::motion(), b, 1, {.scale = 1, .ease = engine::Ease::backOut, .onComplete = std::move(then)});
    };
    grow(badgeClip(1), nullptr);
    grow(badgeClip(3), nullptr);
    // grow does nothing for a null badge and would drop the callback, so without badge 2 playBadge
    // is called directly.
    if (badgeClip(2)) grow(badgeClip(2), [this] { playBadge(); });
    else playBadge();
}

void UITransitionPage::playBadge() {
    auto b = badgeClip(frame_);
    // With no badge to tap, the curtain leaves at once instead of waiting for a click that can't
    // come.
    if (!b) return slideOut();
    b->addEventListener("over", this, &UITransitionPage::onBadgeOver);
    b->play();
}

void UITransitionPage::onBadgeOver(engine::Event&) {
    auto b = badgeClip(frame_);
    if (!b) return;
    b->removeEventListener("over", this, &UITransitionPage::onBadgeOver);
    setMouseChildren(true);
    // The badge takes the pointer as a whole; enabling it also undoes what onBadgeClick switched
    // off last time.
    b->setMouseChildren(false);
    b->setMouseEnabled(true);
    feedback_ = ButtonFeedback::attach(b);
    b->addEventListener(PointerEvent::CLICK, this, &UITransitionPage::onBadgeClick);
}

void UITransitionPage::onBadgeClick(PointerEvent&) {
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "ClickSound", 1);
    if (auto b = badgeClip(frame_)) {
        b->removeEventListener(PointerEvent::CLICK, this, &UITransitionPage::onBadgeClick);
        b->setMouseEnabled(false);
        b->setButtonMode(false);
    }
    // The tapped badge leaves enlarged; it gets its size back once the curtain is gone.
    if (feedback_) feedback_->freeze();
    // The advert comes over the curtain's exit; it changes no label.
    if (frame_ == 2) AdBreak::start(nullptr);
    slideOut();
}

// Moves relative to the present y, from 386 to -514; prepare sets the start position anew for the
// next run.
void UITransitionPage::slideOut() {
    Tween::to(Platform::motion(), shared_from_this(), 1, {.y = y() - SLIDE, .onComplete = [this] {
        auto keep = shared_from_this();
        if (feedback_) feedback_->detach();
        feedback_.reset();
        TranstionEvent out(TranstionEvent::FULL_OUT);
        dispatchEvent(out);
        setVisible(false);
    }});
}

}  // namespace game
