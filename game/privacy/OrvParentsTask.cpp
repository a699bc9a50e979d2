/*
 * Shows an arithmetic task with numbered buttons and records whether the right one is pressed.
 * Drawing a task sets the result first, then labels the buttons, one of them with that result. A
 * press reaches the listener on the clip, is compared with the result, and either solves the task,
 * draws a new one or fails it. Scripts follow the outcome through the state and error properties.
 */
#include "game/privacy/OrvParentsTask.h"

#include <cmath>

#include "engine/display/TextField.h"
#include "engine/events/PointerEvent.h"
#include "game/privacy/CtrlEU.h"

namespace game::privacy {

namespace {
// A null container gives null, so callers can pass on a failed cast or a missing button unchecked.
std::shared_ptr<engine::TextField> field(engine::Container* c, const char* name) {
    return c ? c->getChild<engine::TextField>(name) : nullptr;
}
}  // namespace

OrvParentsTask::OrvParentsTask(CtrlEU& ctrl) : OrvEf(ctrl) {
    mc = ctrl.makeSymbol("McParentsTask");
    mc->setName("mc");
    mc->stop();
    addChild(mc);
    if (auto wrong = field(mc.get(), "txt_wrong")) wrong->setVisible(false);
    for (int i = 0; i < BUTTONS; ++i)
        if (auto b = mc->requireChild("b" + std::to_string(i))) b->setButtonMode(true);
    mc->addEventListener(engine::PointerEvent::MOUSE_DOWN, this, &OrvParentsTask::onPressed);
    draw();
}

int OrvParentsTask::randomInt(int from, int to) const {
    // The random source stays below 1, so both ends are reachable and nothing beyond: for 1 to 9,
    // a draw of 0.5 gives 1 + floor(4.5) = 5.
    return from + int(std::floor(ctrl().random() * (to - from + 1)));
}

void OrvParentsTask::labelButtons(int from, int to) {
    for (int i = BUTTONS - 1; i >= 0; --i) {
        auto b = std::dynamic_pointer_cast<engine::Container>(mc->getChildByName("b" + std::to_string(i)));
        auto label = field(b.get(), "txt");
        int n = randomInt(from, to);
        if (!label) continue;
        // Keeps the label from becoming the event target, because the answer is read from the
        // pressed button's own "txt" child.
        label->setMouseEnabled(false);
        label->setText(std::to_string(n));
    }
    // The result replaces one random label last, so the filler numbers can't overwrite it.
    int right = randomInt(0, BUTTONS - 1);
    auto b = std::dynamic_pointer_cast<engine::Container>(mc->getChildByName("b" + std::to_string(right)));
    if (auto label = field(b.get(), "txt")) label->setText(std::to_string(result));
}

void OrvParentsTask::draw() {
    auto task = field(mc.get(), "txt_task"), x = field(mc.get(), "txt_X");
    std::string problem;
    double above = 35;
    if (version_ == 1) {
        int left = randomInt(1, 9), right = randomInt(1, 9);
        result = left * right;
        problem = std::to_string(left) + " x " + std::to_string(right) + " = ";
        if (x) x->setText("");
    } else {
        result = randomInt(11, 60);
        // The result is the X to find: result 40 and a draw of 12 show "52 - X = 12". The minuend
        // stays at 98 or less.
        int minuend = result + randomInt(0, 38);
        problem = std::to_string(minuend) + " - X = " + std::to_string(minuend - result);
        if (x) x->setText("X=?");
        above = 70;
    }
    if (task) {
        task->setText(problem);
        if (x) task->setY(x->y() - above);
    }
    // Each filler range covers its version's results, products of 1 to 81 or values of 11 to 60.
    version_ == 1 ? labelButtons(0, 99) : labelButtons(11, 99);
}

void OrvParentsTask::setVersion(int version) {
    // Other numbers keep the current version, yet a new task is still drawn.
    if (version == 1 || version == 2) version_ = version;
    draw();
}

void OrvParentsTask::answer(engine::DisplayObject& button) {
    auto label = field(button.asContainer(), "txt");
    if (!label) return;
    // The comparison is by number, so a filler label that happens to equal the result is accepted
    // too. An empty label never is.
    if (Value(label->text()).integer() == result && !label->text().empty()) {
        state = SOLVED;
        return;
    }
    ++errorK;
    // With errorMax 3, the first two mistakes bring a new task and the third fails without
    // redrawing.
    if (errorK < errorMax) {
        state = TRY_AGAIN;
        if (auto wrong = field(mc.get(), "txt_wrong")) wrong->setVisible(true);
        draw();
    } else {
        state = FAILED;
    }
}

void OrvParentsTask::onPressed(engine::Event& e) {
    // The pressed object: the button under the pointer (its label takes no pointer events).
    if (auto* target = dynamic_cast<engine::DisplayObject*>(e.target())) answer(*target);
}

bool OrvParentsTask::setProperty(const std::string& name, const Value& value) {
    // Writing the version draws a new task; the other names here only store their number and leave
    // the labels as they are.
    if (name == "version") setVersion(value.integer());
    else if (name == "state") state = value.integer();
    else if (name == "result") result = value.integer();
    else if (name == "errorK") errorK = value.integer();
    else if (name == "errorMax") errorMax = value.integer();
    else return OrvEf::setProperty(name, value);
    return true;
}

std::optional<Value> OrvParentsTask::property(const std::string& name) const {
    if (name == "state") return Value(state);
    if (name == "result") return Value(result);
    if (name == "errorK") return Value(errorK);
    if (name == "errorMax") return Value(errorMax);
    if (name == "version") return Value(version_);
    return OrvEf::property(name);
}

engine::DisplayObject* OrvParentsTask::part(const std::string& name) const { return name == "mc" ? mc.get() : nullptr; }

void OrvParentsTask::dispose() {
    OrvEf::dispose();
    if (mc) {
        // The listener refers to this object, so it is removed while the clip is still held.
        mc->removeEventListener(engine::PointerEvent::MOUSE_DOWN, this, &OrvParentsTask::onPressed);
        removeChild(*mc);
    }
    mc.reset();
}

}  // namespace game::privacy
