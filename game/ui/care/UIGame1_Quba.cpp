/*
 * Turns brush movement over eight spots into frame steps, with each spot's current frame serving
 * as its own progress record. The first display resets the clips; workInit then stores the screen
 * and begins listening to pointer moves on the stage. Each move goes from onMove to rubSpot for
 * every spot, and on to spotCleared when a spot reaches the last frame. Once all eight are
 * cleared, finish stops listening, hides the clip and dispatches the completion event.
 */
#include "game/ui/care/UIGame1_Quba.h"

#include "engine/display/Stage.h"
#include "game/events/StepCompleteEvent.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/utils/Cursor.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

using engine::Event;
using engine::PointerEvent;

namespace {
std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }
}  // namespace

// The stage listener is registered with this object, so it has to be gone before the object is.
UIGame1_Quba::~UIGame1_Quba() { stopListening(); }

void UIGame1_Quba::initialize() { addEventListener(Event::ADDED_TO_STAGE, this, &UIGame1_Quba::start); }

std::shared_ptr<engine::Clip> UIGame1_Quba::spot(int i) const { return getChild<engine::Clip>(numbered("b", i)); }

std::shared_ptr<engine::Clip> UIGame1_Quba::progress(int i) const {
    return std::dynamic_pointer_cast<engine::Clip>(getChildByPath(numbered("pBar.p", i)));
}

std::shared_ptr<engine::DisplayObject> UIGame1_Quba::hint(int i) const { return getChildByPath(numbered("tsMc.t", i)); }

std::shared_ptr<engine::DisplayObject> UIGame1_Quba::tool() const {
    auto screen = game1Mc_.lock();
    return screen ? screen->getChildByName(TOOL) : nullptr;
}

std::shared_ptr<ProgressBar> UIGame1_Quba::bar() const {
    auto screen = game1Mc_.lock();
    return screen ? screen->getChild<ProgressBar>("tsMc") : nullptr;
}

int UIGame1_Quba::lastFrame() const {
    auto first = spot(1);
    return first ? first->totalFrames() : 1;
}

int UIGame1_Quba::clearedSpots() const {
    int cleared = 0;
    for (int i = 1; i <= SPOTS; ++i)
        if (auto b = spot(i); b && b->currentFrame() >= lastFrame()) ++cleared;
    return cleared;
}

// First display: every spot rough, hints and progress ready but not shown yet.
void UIGame1_Quba::start(Event& e) {
    // Only this clip's own event counts, and the listener is then dropped, so adding the clip to a
    // stage again does not make the spots rough again.
    if (e.target() != this) return;
    removeEventListener(Event::ADDED_TO_STAGE, this, &UIGame1_Quba::start);
    setVisible(true);
    for (int i = 1; i <= SPOTS; ++i) {
        if (auto b = spot(i)) b->gotoAndStop(1);
        if (auto p = progress(i)) {
            p->gotoAndStop(1);
            p->setVisible(false);
        }
        if (auto t = hint(i)) t->setVisible(true);
    }
    if (auto group = getChildByName("pBar")) group->setVisible(false);
    if (auto group = getChildByName("tsMc")) group->setVisible(false);
}

void UIGame1_Quba::workInit(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc) {
    // Set before anything else, because tool() and bar() look up their clips through it. The
    // reference is weak, so the step does not keep the screen alive.
    game1Mc_ = std::static_pointer_cast<engine::Container>(game1Mc.shared_from_this());
    eventMc_ = eventMc;
    if (auto group = getChildByName("pBar")) group->setVisible(true);
    if (auto group = getChildByName("tsMc")) group->setVisible(true);
    if (auto b = bar()) b->init(false);
    Cursor::getInstance().setCursor(tool());
    engine::Stage* stage = this->stage();
    if (!stage) return;
    // Drops the listener of an earlier call, so one move is not handled twice. It also clears
    // running_, which is why the flag is set afterwards.
    stopListening();
    stage_ = stage->weak_from_this();
    stage->addEventListener(PointerEvent::MOUSE_MOVE, this, &UIGame1_Quba::onMove);
    running_ = true;
}

bool UIGame1_Quba::rubSpot(int i, const engine::DisplayObject& hitMc) {
    auto b = spot(i);
    // The rub test comes last because it can move the spot's reference x; a cleared spot no longer
    // reaches it.
    if (!b || b->currentFrame() >= lastFrame() || !rub_.rubbing(b, hitMc)) return false;
    b->gotoAndStop(b->currentFrame() + 1);
    if (auto p = progress(i)) {
        p->setVisible(true);
        // Multiplied before the integer division: frame 5 of 20 gives 500 / 20 = 25, while 5 / 20
        // would give 0.
        p->gotoAndStop(b->currentFrame() * 100 / lastFrame());
    }
    if (b->currentFrame() >= lastFrame()) spotCleared(i);
    return true;
}

void UIGame1_Quba::spotCleared(int i) {
    if (auto t = hint(i)) t->setVisible(false);
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "GoodSound", 1);
    // The cast keeps the fraction: three of eight spots give 0.375.
    if (auto b = bar()) b->setPercent(double(clearedSpots()) / SPOTS);
}

void UIGame1_Quba::onMove(PointerEvent&) {
    auto brush = tool();
    auto hitMc = brush && brush->asContainer() ? brush->asContainer()->getChildByName("hitMc") : nullptr;
    if (!running_ || !hitMc) return;
    // A spot that this move did not rub loses its progress clip, so the clip shows only while the
    // rubbing goes on.
    for (int i = 1; i <= SPOTS; ++i)
        if (!rubSpot(i, *hitMc))
            if (auto p = progress(i)) p->setVisible(false);
    if (clearedSpots() == SPOTS) finish();
}

void UIGame1_Quba::stopListening() {
    running_ = false;
    if (auto stage = stage_.lock()) stage->removeEventListener(PointerEvent::MOUSE_MOVE, this, &UIGame1_Quba::onMove);
    stage_.reset();
}

void UIGame1_Quba::finish() {
    if (auto group = getChildByName("pBar")) group->setVisible(false);
    // Done before the event goes out, so a handler that starts the step again keeps its new
    // listener.
    stopListening();
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "WorkDoneSound", 1);
    if (auto b = bar()) b->finish();
    Cursor::getInstance().setCursor(nullptr);
    setVisible(false);
    StepCompleteEvent done(LABEL);
    auto target = eventMc_.lock();
    if (!target) target = game1Mc_.lock();
    if (target) target->dispatchEvent(done);
}

}  // namespace game
