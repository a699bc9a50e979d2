#include "game/ui/widgets/Celebration.h"

#include <cmath>
#include <numbers>

#include "engine/display/TextField.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"
#include "game/app/RootScene.h"
#include "game/app/Platform.h"

namespace game {

namespace {

// The pieces `p1`, `p2`, ... of the burst, in order.
std::vector<engine::DisplayObjectPtr> pieces(const engine::Container& c) {
    std::vector<engine::DisplayObjectPtr> out;
    for (int i = 1; auto p = c.getChildByName("p" + std::to_string(i)); ++i) out.push_back(p);
    return out;
}

}  // namespace

void Celebration::initialize() {
    // Over the hand, yet never the target of a press: taps reach the hand and the buttons.
    setMouseEnabled(false);
    setMouseChildren(false);
    stop();
    // Hidden until a play; the placement on the timeline has shown it.
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
        if (e.target() == this && !engine::Tween::isTweening(Platform::motion(), this)) setVisible(false);
    });
}

void Celebration::play(double x, double y, int word, bool large) {
    engine::Tween::killTweensOf(Platform::motion(), this);
    setPosition(x, y);
    setScale(large ? LARGE_SCALE : 1);
    setAlpha(1);
    setVisible(true);
    int count = int(PRAISE.size());
    showWord(((word % count) + count) % count);
    burst(large ? LARGE_SECONDS : SECONDS);
}

void Celebration::showWord(int index) {
    praiseKey_ = PRAISE[index];
    for (int i = 0; i < int(PRAISE.size()); ++i) {
        auto field = std::dynamic_pointer_cast<engine::TextField>(getChildByPath("ribbon.word" + std::to_string(i + 1)));
        if (!field) continue;
        field->setVisible(i == index);
        RootScene* root = RootScene::current();
        if (i == index && root && root->locTx) root->locTx(field, PRAISE[i], 1, true, "caseNo");
    }
    if (auto ribbon = getChildByName("ribbon")) {
        engine::Tween::killTweensOf(Platform::motion(), ribbon.get());
        ribbon->setScale(0.3);
        engine::Tween::to(Platform::motion(), ribbon, 0.3, {.scale = 1, .ease = engine::Ease::backOut});
    }
}

void Celebration::burst(double seconds) {
    auto all = pieces(*this);
    double flight = seconds * 0.55;
    for (size_t i = 0; i < all.size(); ++i) {
        auto& p = all[i];
        engine::Tween::killTweensOf(Platform::motion(), p.get());
        double angle = 2 * std::numbers::pi * double(i) / double(all.size()) - std::numbers::pi / 2;
        // Every other piece flies a little shorter, so the burst looks scattered, not a ring.
        double reach = BURST_RADIUS * (i % 2 ? 0.75 : 1.0);
        p->setPosition(0, 0);
        p->setScale(0.2);
        p->setRotation(0);
        p->setAlpha(1);
        engine::Tween::to(Platform::motion(), p, flight, {.x = reach * std::cos(angle), .y = reach * std::sin(angle), .scale = 1,
                                      .rotation = i % 2 ? -90.0 : 90.0});
        engine::Tween::to(Platform::motion(), p, seconds - flight, {.alpha = 0, .delay = flight});
    }
    // The word stays a moment longer than the stars, then everything fades together.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    engine::Tween::to(Platform::motion(), shared_from_this(), 0.25, {.alpha = 0, .delay = seconds - 0.25, .onComplete = [weak] {
                                                     if (auto self = weak.lock()) self->setVisible(false);
                                                 }});
}

void Celebration::finish() {
    engine::Tween::killTweensOf(Platform::motion(), this);
    for (auto& p : pieces(*this)) engine::Tween::killTweensOf(Platform::motion(), p.get());
    setVisible(false);
}

}  // namespace game
