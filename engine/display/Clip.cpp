/*
 * Moves a clip's playhead and makes the child list match the frame it lands on. Each timeline
 * placement has a slot of the same index that records whether its child is not yet made, live or
 * dismissed. On a tick, advancePlayhead shows the next frame and only marks its script, which
 * runPendingScript runs later; a goto from outside the clip's own frame scripts does both at once.
 * A goto from inside one waits in deferredGoto_ until the script returns.
 */
#include "engine/display/Clip.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace engine {

namespace {
const std::vector<FrameLabel> kNoLabels;
}

Clip::Clip() = default;

Clip::Clip(std::shared_ptr<const Timeline> timeline) { setTimeline(std::move(timeline)); }

void Clip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    for (auto& s : slots_)
        if (s.state == SlotState::Live && s.object) removeChild(*s.object);
    timeline_ = std::move(timeline);
    // Also wipes the Dismissed marks that the removals above have just left. Slot i must belong to
    // placement i, which place() relies on.
    slots_.assign(timeline_ ? timeline_->placements.size() : 0, Slot{});
    current_ = 1;
    showFrame(1);
    scriptPending_ = true;
    fresh_ = true;
}

int Clip::totalFrames() const { return timeline_ ? std::max(1, timeline_->totalFrames) : 1; }

const std::vector<FrameLabel>& Clip::labels() const { return timeline_ ? timeline_->labels : kNoLabels; }

std::string Clip::currentLabel() const {
    std::string found;
    // The last match wins, so labels must be in ascending frame order: with labels on frames 1 and
    // 10, frame 7 gives the one on 1.
    for (auto& l : labels())
        if (l.frame <= current_) found = l.name;
    return found;
}

std::string Clip::currentFrameLabel() const {
    for (auto& l : labels())
        if (l.frame == current_) return l.name;
    return {};
}

int Clip::labelFrame(const std::string& label) const {
    int f = timeline_ ? timeline_->frameOf(label) : 0;
    if (f == 0) Log::write("[Clip] " + name() + ": no frame labelled \"" + label + "\"");
    return f;
}

void Clip::gotoAndStop(const std::string& label) {
    if (int f = labelFrame(label)) go(f, false);
}

void Clip::gotoAndPlay(const std::string& label) {
    if (int f = labelFrame(label)) go(f, true);
}

void Clip::addFrameScript(int frame, std::function<void()> script) {
    if (script) scripts_[frame] = std::move(script);
    else scripts_.erase(frame);
}

void Clip::go(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames());
    if (inScript_) {  // the clip's own script: applied when it returns
        // A later goto in the same script overwrites this one.
        deferredGoto_ = {frame, play};
        return;
    }
    playing_ = play;
    if (frame == current_) return;
    showFrame(frame);
    // The script runs right here, so the next script phase must not run it again.
    scriptPending_ = fresh_ = false;
    runScript();
}

void Clip::advancePlayhead() {
    if (fresh_ || !playing_ || totalFrames() <= 1) return;
    showFrame(current_ >= totalFrames() ? 1 : current_ + 1);
    scriptPending_ = true;
}

void Clip::runPendingScript() {
    fresh_ = false;
    if (!scriptPending_) return;
    scriptPending_ = false;
    runScript();
}

void Clip::runScript() {
    auto keep = weak_from_this().lock();
    // A script that jumps to another frame runs that frame's script next; a bound keeps a
    // ping-pong between two scripts from hanging the game.
    for (int chain = 0; chain < 64; ++chain) {
        auto it = scripts_.find(current_);
        if (it == scripts_.end()) return;
        // A copy, because the script may replace or remove its own entry while it runs.
        auto script = it->second;
        inScript_ = true;
        script();
        inScript_ = false;
        if (!deferredGoto_) return;
        auto [frame, play] = *deferredGoto_;
        deferredGoto_.reset();
        playing_ = play;
        if (frame == current_) return;
        showFrame(frame);
    }
    Log::write("[Clip] " + name() + ": frame scripts keep jumping; stopped");
}

void Clip::showFrame(int frame) {
    current_ = frame;
    if (!timeline_) return;
    // Placing children dispatches events, and a handler may drop the last outside reference to
    // this clip.
    auto keep = weak_from_this().lock();
    for (size_t i = 0; i < slots_.size(); ++i) place(i, frame);
}

void Clip::place(size_t i, int frame) {
    const TimelinePlacement& p = timeline_->placements[i];
    Slot& s = slots_[i];
    if (!p.spans(frame)) {
        if (s.state == SlotState::Live && s.object) {
            DisplayObject* o = s.object;
            // Cleared before removeChild, so childRemoved finds no match and does not mark the
            // slot Dismissed.
            s = Slot{};
            removeChild(*o);
        }
        s = Slot{};
        return;
    }
    if (s.state == SlotState::Empty) {
        auto child = p.create ? p.create() : nullptr;
        // The slot stays Empty, so creation is tried again on the next frame shown within the
        // span.
        if (!child) return;
        if (!p.name.empty()) child->setName(p.name);
        TimelineKey k = p.at(frame);
        child->setPosition(k.x, k.y);
        child->setScaleX(k.scaleX);
        child->setScaleY(k.scaleY);
        child->setRotation(k.rotation);
        child->setAlpha(k.alpha);
        child->setVisible(k.visible);
        s = Slot{SlotState::Live, child.get()};
        addChildAt(child, insertIndexFor(i));
        return;
    }
    // A child without animation keeps what a script has set on it. A Dismissed slot is left alone
    // until a frame outside its span empties it.
    if (s.state == SlotState::Live && p.animated()) {
        TimelineKey k = p.at(frame);
        s.object->setPosition(k.x, k.y);
        s.object->setScaleX(k.scaleX);
        s.object->setScaleY(k.scaleY);
        s.object->setRotation(k.rotation);
        s.object->setAlpha(k.alpha);
        s.object->setVisible(k.visible);
    }
}

// Slots are in depth order, but the child list may also hold children added by scripts. With
// children P0, S, P2 and placement 1 to insert, slot 2 is live at index 2, giving P0, S, P1, P2.
int Clip::insertIndexFor(size_t placement) const {
    // Below the first live placed child of greater depth, else above the last one of lower depth.
    for (size_t j = placement + 1; j < slots_.size(); ++j)
        if (slots_[j].state == SlotState::Live) return getChildIndex(*slots_[j].object);
    for (size_t j = placement; j-- > 0;)
        if (slots_[j].state == SlotState::Live) return getChildIndex(*slots_[j].object) + 1;
    return 0;
}

// Reached for a removal the timeline did not start. Adding a placed child to this clip again also
// passes through here, so the timeline stops driving it.
void Clip::childRemoved(DisplayObject& child) {
    for (auto& s : slots_)
        if (s.state == SlotState::Live && s.object == &child) s = Slot{SlotState::Dismissed, nullptr};
}

}  // namespace engine
