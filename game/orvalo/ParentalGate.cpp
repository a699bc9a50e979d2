/*
 * Shows a multiplication with several answers on top of a stage and tells the caller once whether
 * the right one was chosen. The clip is built once and reused; ask() draws a new sum, puts the
 * clip on the stage and starts listening for keys. An answer, the close button, close() and the
 * back or menu key all end in finish(), which takes the clip down before it tells the caller. No
 * flag says that a question is pending: the gate is open exactly while its clip is on a stage.
 */
#include "game/orvalo/ParentalGate.h"

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/events/KeyEvent.h"
#include "engine/events/PointerEvent.h"
#include "engine/library/Library.h"
#include "engine/util/Trace.h"
#include "game/orvalo/OrValo.h"

namespace game::orvalo {

namespace {

using engine::PointerEvent;

// Null for a null button, for one that is no container and for one without a "txt" field, so a
// failed child lookup can be passed straight in.
std::shared_ptr<engine::TextField> label(const engine::DisplayObject* button) {
    const auto* box = button ? button->asContainer() : nullptr;
    return box ? box->getChild<engine::TextField>("txt") : nullptr;
}

// A given seed repeats the same sums; without one, two draws from the device fill the upper and
// lower half of the 64-bit seed.
std::mt19937_64 stream(std::optional<std::uint64_t> seed) {
    if (seed) return std::mt19937_64(*seed);
    std::random_device device;
    return std::mt19937_64((std::uint64_t(device()) << 32) ^ device());
}

}  // namespace

ParentalGate::ParentalGate(const engine::Library& library, std::optional<std::uint64_t> seed) : random_(stream(seed)) {
    clip_ = library.create<engine::Clip>("McParentalGate");
    // An empty clip takes the place of a missing symbol, so clip_ is never null and is used
    // unchecked below. taskClip_ can still be null and is tested wherever it is used.
    if (!clip_) clip_ = std::make_shared<engine::Clip>();
    clip_->setName("parentalGate");
    taskClip_ = clip_->getChild<engine::Clip>("task");
    if (auto wrong = taskClip_ ? taskClip_->getChild<engine::TextField>("txt_wrong") : nullptr) wrong->setVisible(false);
    for (int i = 0; taskClip_ && i < BUTTONS; ++i) {
        auto button = taskClip_->getChildByName("b" + std::to_string(i));
        if (!button) continue;
        button->setButtonMode(true);
        if (auto text = label(button.get())) text->setMouseEnabled(false);
        // The button holds this handler, so a shared pointer to the button in it would be a cycle
        // that keeps both alive.
        button->addEventListener(PointerEvent::CLICK, [this, raw = button.get()](engine::Event&) { answered(*raw); });
    }
    if (auto closeButton = clip_->getChildByName("btnClose")) {
        closeButton->setButtonMode(true);
        closeButton->addEventListener(PointerEvent::CLICK, [this](engine::Event&) { finish(false, "closed"); });
    }
    // The screen below the gate must not see its presses (the panel would scroll or choose).
    for (const char* type : {PointerEvent::MOUSE_DOWN, PointerEvent::MOUSE_MOVE, PointerEvent::MOUSE_UP, PointerEvent::CLICK})
        clip_->addEventListener(type, [](engine::Event& e) { e.stopPropagation(); });
}

// A question still open here is dropped without calling done_. The key listener goes first,
// because listenTo() removes it only while the clip is still on the stage.
ParentalGate::~ParentalGate() {
    listenTo(nullptr);
    if (auto* parent = clip_->parent()) parent->removeChild(*clip_);
}

bool ParentalGate::isOpen() const { return clip_->stage() != nullptr; }

// A refused call leaves the sum and callback of the open question as they are, and its own `done`
// is never called.
bool ParentalGate::ask(engine::Stage& stage, Done done) {
    if (isOpen()) return false;
    done_ = std::move(done);
    draw();
    // Each axis is scaled by itself: a stage of 1920 x 1152 gives 1.5 on both, and a stage of
    // another shape stretches the clip.
    clip_->setScaleX(stage.stageWidth() / DESIGN_WIDTH);
    clip_->setScaleY(stage.stageHeight() / DESIGN_HEIGHT);
    stage.addChild(clip_);
    listenTo(&stage);
    OrValo::log("grown-up gate asked: " + task_);
    engine::Trace::emit("gate", {{"event", "asked"}, {"task", task_}, {"answers", answers()}});
    return true;
}

void ParentalGate::close() {
    if (isOpen()) finish(false, "closed");
}

// The keys go to the gate only while it is up; the stage may be gone first at the process's exit.
void ParentalGate::listenTo(engine::Stage* stage) {
    // The clip still being on stage_ shows that the pointer is alive; otherwise it is forgotten
    // without being touched. The clip must therefore leave the stage after this call, not before
    // it.
    if (stage_ && keyListener_ && clip_->stage() == stage_) stage_->removeEventListener(engine::KeyEvent::KEY_DOWN, keyListener_);
    keyListener_ = 0;
    stage_ = stage;
    if (!stage_) return;
    keyListener_ = stage_->addEventListener(
        engine::KeyEvent::KEY_DOWN,
        [this](engine::Event& e) {
            auto& key = static_cast<engine::KeyEvent&>(e);
            if (key.key != engine::Key::Back && key.key != engine::Key::Menu) return;
            if (key.key == engine::Key::Back) key.preventDefault();
            // Keeps the key from the stage's listeners of lower priority, such as one at
            // OrValo::KEY_PRIORITY (100 against 110 here). finish() comes last, as it removes this
            // listener while it is running.
            key.stopImmediatePropagation();
            finish(false, "closed");
        },
        false, KEY_PRIORITY);
}

// Both ends are included.
int ParentalGate::randomInt(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

// A product of two factors from 2 to 9 (a "1 x" sum is easy to guess), and six different
// answers of which exactly one is right.
void ParentalGate::draw() {
    int left = randomInt(2, 9), right = randomInt(2, 9);
    result_ = left * right;
    task_ = std::to_string(left) + " x " + std::to_string(right) + " = ";
    std::vector<int> shown{result_};
    // A number already shown is drawn again, the right one included: for 7 x 8 the list starts as
    // {56}, and another 56 is skipped. Products run from 4 to 81, inside the 1 to 99 of the wrong
    // answers, so size alone does not give the right one away.
    while (shown.size() < size_t(BUTTONS)) {
        int n = randomInt(1, 99);
        if (std::find(shown.begin(), shown.end(), n) == shown.end()) shown.push_back(n);
    }
    // The right answer stands first until here; place 0 may be drawn too, which leaves it there.
    std::swap(shown[0], shown[size_t(randomInt(0, BUTTONS - 1))]);
    if (!taskClip_) return;
    if (auto task = taskClip_->getChild<engine::TextField>("txt_task")) task->setText(task_);
    if (auto x = taskClip_->getChild<engine::TextField>("txt_X")) x->setText("");
    for (int i = 0; i < BUTTONS; ++i)
        if (auto text = label(taskClip_->getChildByName("b" + std::to_string(i)).get())) text->setText(std::to_string(shown[size_t(i)]));
}

// Read back from the buttons' fields, not from a kept list: empty without the task clip, and an
// empty string for a button without a label.
std::vector<std::string> ParentalGate::answers() const {
    std::vector<std::string> shown;
    for (int i = 0; taskClip_ && i < BUTTONS; ++i) {
        auto text = label(taskClip_->getChildByName("b" + std::to_string(i)).get());
        shown.push_back(text ? text->text() : "");
    }
    return shown;
}

void ParentalGate::answered(engine::DisplayObject& button) {
    if (!isOpen()) return;
    auto text = label(&button);
    // Compared as text with what the button shows; a button without a label counts as a wrong
    // answer.
    bool right = text && text->text() == std::to_string(result_);
    finish(right, right ? "answered right" : "wrong answer");
}

void ParentalGate::finish(bool right, const std::string& how) {
    if (!isOpen()) return;
    listenTo(nullptr);
    if (auto* parent = clip_->parent()) parent->removeChild(*clip_);
    OrValo::log("grown-up gate " + how + (right ? "" : ", nothing opened"));
    engine::Trace::emit("gate", {{"event", right ? "right" : how == "closed" ? "closed" : "wrong"}});
    // done_ is emptied before the call and the clip is already down, so the callback may call
    // ask() again at once without its new callback being lost.
    if (Done done = std::exchange(done_, nullptr)) done(right);
}

}  // namespace game::orvalo
