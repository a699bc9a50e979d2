/*
 * Watches a playing clip through an ENTER_FRAME listener that compares its playhead with the
 * finish frame. init starts a watch, and both the finish and cancel end it.
 */
#include "game/utils/ClipTimeline.h"

namespace game {

// The listener captures this, so it must not outlive the object.
ClipTimeline::~ClipTimeline() { cancel(); }

void ClipTimeline::init(std::shared_ptr<engine::Clip> clip, std::function<void()> callback, int startFrame,
                        int finishFrame) {
    cancel();
    if (!clip) return;
    clip_ = std::move(clip);
    callback_ = std::move(callback);
    finish_ = finishFrame;
    clip_->gotoAndPlay(startFrame);
    listener_ = clip_->addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { onFrame(); });
}

int ClipTimeline::finishFrame() const { return finish_ == LAST_FRAME ? clip_->totalFrames() : finish_; }

void ClipTimeline::onFrame() {
    if (clip_->currentFrame() != finishFrame()) return;
    clip_->stop();
    // Taken out first because cancel() clears it; run last so that it may call init() again.
    auto callback = std::move(callback_);
    cancel();
    if (callback) callback();
}

void ClipTimeline::cancel() {
    if (clip_ && listener_) clip_->removeEventListener(engine::Event::ENTER_FRAME, listener_);
    listener_ = 0;
    clip_.reset();
    callback_ = nullptr;
}

}  // namespace game
