/*
 * Drives one rubbing step from its setup to its report. Reaching the stage only calls the
 * subclass's start; the work begins with workInit, which takes layer, tool, sound and label from
 * stepFor and registers the layer with a new DrawOrErase. Process events on that layer then move
 * the screen's progress bar, and its complete event ends the sound, the listening and the tool
 * cursor before the label is sent. The screen and the label's receiver are held weakly, so a step
 * does not keep them alive.
 */
#include "game/ui/care/CoverageStep.h"

#include "engine/util/Log.h"
#include "game/events/CompleteEvent.h"
#include "game/events/ProcessEvent.h"
#include "game/events/StepCompleteEvent.h"
#include "game/ui/screens/UIGamePage1.h"
#include "game/utils/Cursor.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

void CoverageStep::initialize() {
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &CoverageStep::onAdded);
}

void CoverageStep::onAdded(engine::Event& e) {
    if (e.target() != this) return;
    removeEventListener(engine::Event::ADDED_TO_STAGE, this, &CoverageStep::onAdded);
    start();
}

void CoverageStep::workInit(UIGamePage1& screen, const std::string& mode,
                            std::shared_ptr<engine::DisplayObject> eventTarget) {
    Step step = stepFor(mode);
    auto target = getChildByPath(step.target);
    // The layer is looked up before any member changes, so a missing one leaves a step already
    // running as it was.
    if (!target) {
        engine::Log::write(name() + ": no layer " + step.target + "; the step cannot start");
        return;
    }
    // The listeners sit on the old layer, so they must come off before currentMc_ is replaced.
    if (running_) listenTo(false);
    // The screen must already be owned by a shared_ptr, or shared_from_this throws.
    auto self = std::static_pointer_cast<UIGamePage1>(screen.shared_from_this());
    game1Mc_ = self;
    eventMc_ = eventTarget ? eventTarget : self;
    currentMc_ = target;
    // Any mode other than "erase" is drawn, although stepFor has seen the mode as it was given.
    drawOrEraseStr_ = mode == "erase" ? "erase" : "draw";
    soundStr_ = step.sound;
    dispatchStr_ = step.label;
    toolMc_ = screen.tool(step.tool);

    setVisible(true);
    currentMc_->setVisible(true);
    if (auto bar = screen.tsMc()) bar->init();
    Cursor::getInstance().setCursor(toolMc_);
    // The cut has to come before the step sound, which plays on the same channel and would be
    // silenced with the rest.
    if (step.cutEffects) SoundPlayControl::stopSoundMethod(SoundPlayControl::GAMES);
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, soundStr_, LOOP_COUNT);

    drawOrErase_ = std::make_unique<DrawOrErase>();
    drawOrErase_->regsiter(currentMc_, drawOrEraseStr_);
    drawOrErase_->setRadius(DrawOrErase::DRAW_RADIUS);
    running_ = true;
    listenTo(true);
}

void CoverageStep::listenTo(bool on) {
    if (!currentMc_) return;
    if (on) {
        currentMc_->addEventListener(ProcessEvent::PROCESS, this, &CoverageStep::onProcess);
        currentMc_->addEventListener(CompleteEvent::COMPLETE, this, &CoverageStep::onComplete);
    } else {
        currentMc_->removeEventListener(ProcessEvent::PROCESS, this, &CoverageStep::onProcess);
        currentMc_->removeEventListener(CompleteEvent::COMPLETE, this, &CoverageStep::onComplete);
    }
}

void CoverageStep::onProcess(engine::Event& e) {
    auto screen = game1Mc_.lock();
    if (auto bar = screen ? screen->tsMc() : nullptr) bar->setPercent(static_cast<ProcessEvent&>(e).percent);
}

void CoverageStep::onComplete(engine::Event&) {
    SoundPlayControl::stopSoundMethod(SoundPlayControl::GAMES);
    drawOrErase_->removeAll();
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "WorkDoneSound", 1);
    listenTo(false);
    // This is cleared before report, so whoever receives the label already finds the step no
    // longer running.
    running_ = false;
    Cursor::getInstance().setCursor(nullptr);
    auto screen = game1Mc_.lock();
    if (auto bar = screen ? screen->tsMc() : nullptr) bar->finish();
    hideAtEnd();
    report();
}

void CoverageStep::report() { dispatchLabel(); }

void CoverageStep::dispatchLabel() {
    // When the receiver is gone by now, the label is dropped without notice.
    auto target = eventMc_.lock();
    if (!target) return;
    StepCompleteEvent done(dispatchStr_);
    target->dispatchEvent(done);
}

}  // namespace game
