/*
 * Runs a fade as one signed speed added to the alpha on each tick. dark() puts the sheet on the
 * stage and starts ticking; onTick reverses the sign at full black, and finish() ends the run once
 * the alpha is back at zero. Events tell listeners of both turning points.
 */
#include "game/utils/DarkScene.h"

#include <exception>

#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/events/DarkEvent.h"

namespace game {

namespace {
struct Fade {
    std::shared_ptr<DarkScene> instance;
};
}  // namespace

std::shared_ptr<DarkScene> DarkScene::getInstanse(engine::Stage& stage) {
    auto& instance = GameContext::current().single<Fade>().instance;
    // A fade whose stage is gone locks to null, so it is replaced too.
    if (!instance || instance->stage_.lock().get() != &stage) instance = std::make_shared<DarkScene>(stage);
    return instance;
}

DarkScene::DarkScene(engine::Stage& stage)
    : stage_(std::static_pointer_cast<engine::Stage>(stage.shared_from_this())) {
    setName("darkScene");
}

void DarkScene::dark(double speed) {
    auto stage = stage_.lock();
    if (!stage) return;
    stage->addChild(shared_from_this());
    speed_ = speed;
    graphics().clear();
    graphics().beginFill(0x000000, 1);
    graphics().drawRect(0, 0, SHEET_WIDTH, SHEET_HEIGHT);
    graphics().endFill();
    setAlpha(speed);
    // A call during a running fade must not add a second tick listener.
    if (!running_) addEventListener(engine::Event::ENTER_FRAME, this, &DarkScene::onTick);
    running_ = true;
}

void DarkScene::onTick(engine::Event&) {
    setAlpha(alpha() + speed_);
    if (alpha() >= 1) {
        setAlpha(1);
        if (!darkSent_) {
            darkSent_ = true;
            DarkEvent e(DarkEvent::DARK_OVER);
            dispatchEvent(e);
        }
        // With dark(0.25) the alpha goes 0.25, 0.5, 0.75, 1, then 0.75, 0.5, 0.25, 0.
        speed_ = -speed_;
    }
    if (alpha() <= 0) finish();
}

void DarkScene::finish() {
    removeEventListener(engine::Event::ENTER_FRAME, this, &DarkScene::onTick);
    running_ = false;
    // Leaving the stage may drop the last other reference, and darkSent_ is still written
    // afterwards.
    auto keep = shared_from_this();
    DarkEvent e(DarkEvent::LIGHT_OVER);
    dispatchEvent(e);
    try {
        removeFromParent();
    } catch (const std::exception& error) {
        engine::Log::write(std::string("DarkScene: ") + error.what());
    }
    darkSent_ = false;
}

}  // namespace game
