/*
 * Lets the player style the nails of a hand clip that belongs to the root scene and is only
 * borrowed here. Adding the screen to the stage finds that hand first, and the rest of the wiring
 * depends on it. A press inside the screen runs through onDown, which puts down the tool, acts on
 * the pressed name and then updates the panel's marks. The chosen state is spread over the shared
 * Hand record, the Cursor and the frame of the pen's tip, and the painting code and the idle nudge
 * read it back from there. Zooming and panning share one pair of stage listeners and one drag
 * mode. Leaving or being removed has to undo what was attached to the hand.
 */
#include "game/ui/screens/UIGamePage2.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/display/Filter.h"
#include "engine/util/Log.h"
#include "game/app/RootScene.h"
#include "game/data/Hand.h"
#include "game/ui/screens/Passage.h"
#include "game/ui/widgets/GridPage.h"
#include "game/ui/widgets/IdleNudge.h"
#include "game/utils/Cursor.h"
#include "game/utils/DragIcon.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

using engine::DisplayObject;
using engine::PointerEvent;

namespace {

// The nails are counted from 1: clip zjMc.z1 goes with record entry zj1, and so on up to 10.
constexpr int kNails = 10;
// Frame 1 of a nail is the unpainted one, so the design numbered n sits on frame n + 1.
constexpr int kBareNail = 1;
const engine::GlowFilter kGlow{0xFFFF00, 1, 6, 6, 10, 1};
// The controls that take the pointer as a whole: a press names the control, not a part of its art.
constexpr const char* kButtons[] = {"removeMc", "selectBtn", "nextBtn", "moreBtn"};

void click() { SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "ClickSound", 1); }

// Reads a number that must fill the text from that position to its end. From position 1, "z10"
// gives 10, while "z10a", an empty rest or a value too large for int gives nothing.
std::optional<int> numberAt(const std::string& text, size_t from) {
    int n = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data() + from, end, n);
    if (ec != std::errc() || p != end) return std::nullopt;
    return n;
}

// The element a pointer event is about, when it takes the pointer as a whole.
engine::Container* wholeElement(PointerEvent& e) {
    // A container that still lets its children take the pointer is turned down, so the glow skips
    // panels and other plain holders.
    auto* c = dynamic_cast<engine::Container*>(e.target());
    return c && !c->mouseChildren() ? c : nullptr;
}

}  // namespace

void UIGamePage2::initialize() {
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &UIGamePage2::onAdded);
    addEventListener(engine::Event::REMOVED_FROM_STAGE, this, &UIGamePage2::onRemoved);
}

// Splits at the second underscore: "g_2_13" gives group 2, number 13. "g_2" has no second
// underscore and "g_2_1_3" leaves "1_3", which is no number, so neither is an item.
std::optional<UIGamePage2::Item> UIGamePage2::itemOf(const std::string& name) {
    if (name.rfind("g_", 0) != 0) return std::nullopt;
    size_t split = name.find('_', 2);
    if (split == std::string::npos) return std::nullopt;
    auto group = numberAt(name.substr(0, split), 2);
    auto number = numberAt(name, split + 1);
    if (!group || !number) return std::nullopt;
    return Item{*group, *number};
}

std::shared_ptr<DisplayObject> UIGamePage2::handPart(const char* name) const {
    auto h = hand();
    return h ? h->requireChild(name) : nullptr;
}

void UIGamePage2::onAdded(engine::Event& e) {
    if (e.target() != this) return;
    RootScene* root = RootScene::current();
    auto hand = root ? root->getChild<engine::Clip>("handMc") : nullptr;
    // Without the hand nothing below is wired, and the screen stays without any handlers of its
    // own for presses.
    if (!hand) return engine::Log::write("[UIGamePage2] no hand clip handMc on the root scene");
    hand_ = hand;
    bindHand(*hand);
    if (auto panel = requireChild<engine::Clip>("bsMc")) panel->gotoAndStop(1);
    addEventListener(PointerEvent::MOUSE_DOWN, this, &UIGamePage2::onDown);
    addEventListener(PointerEvent::MOUSE_OVER, this, &UIGamePage2::onOver);
    addEventListener(PointerEvent::MOUSE_OUT, this, &UIGamePage2::onOut);
    bindNails(*hand);
    bindControls();
    // Taken with the hand at home at scale 1: a pan may only uncover nothing of this area.
    s1Home_ = marker("s1");
    s2Home_ = marker("s2");
    hand->addEventListener(PointerEvent::MOUSE_DOWN, this, &UIGamePage2::onHandDown);
    for (const char* hint : {"tsMc1", "tsMc2"})
        if (auto h = handPart(hint)) h->setVisible(false);
    markChoices();
    // The nudge is placed above this screen, so it is made after it: it is found once the frame is built.
    auto id = std::make_shared<engine::ListenerId>(0);
    *id = addEventListener(engine::Event::ENTER_FRAME, [this, id](engine::Event&) {
        // The listener's id exists only after addEventListener has returned, so the handler reads
        // it through the shared pointer. Removing itself on the first frame makes the search for
        // the nudge run once.
        removeEventListener(engine::Event::ENTER_FRAME, *id);
        if (RootScene* r = RootScene::current()) watchIdle(*r);
    });
}

void UIGamePage2::watchIdle(engine::Container& root) {
    auto nudge = root.getChild<IdleNudge>("nailNudge");
    if (!nudge) return;
    std::weak_ptr<DisplayObject> weak = shared_from_this();
    // Both captures are weak: the callback must not keep the screen alive after it has gone, nor
    // the nudge alive through a callback it holds itself.
    nudge->watch([weak, nudgeRef = std::weak_ptr<IdleNudge>(nudge)]() -> std::optional<IdleNudge::Target> {
        auto self = std::static_pointer_cast<UIGamePage2>(weak.lock());
        auto n = nudgeRef.lock();
        if (!self || !n || !n->parent()) return std::nullopt;
        auto spot = self->nudgeSpot();
        if (!spot) return std::nullopt;
        // The box is measured in the coordinates of the nudge's parent, because the nudge lies
        // outside this screen.
        engine::Rectangle box = spot->getBounds(n->parent());
        return IdleNudge::Target{{box.x + box.width / 2, box.y + box.height / 2}, IdleNudge::Gesture::Tap};
    });
}

std::shared_ptr<DisplayObject> UIGamePage2::nudgeSpot() const {
    auto tool = Cursor::getInstance().cursor();
    auto h = hand();
    if (tool && h && (tool->name() == "pen" || tool->name() == "clearMc")) {
        // A tool in hand: the first nail it would change, else the first nail.
        const nlohmann::json& record = Hand::getInstance().handObj;
        bool pen = tool->name() == "pen";
        for (int i = 1; i <= kNails; ++i) {
            const auto& zj = record.value("zj" + std::to_string(i), nlohmann::json::array());
            // A nail with a missing, empty or non-numeric record counts as bare.
            int frame = zj.is_array() && !zj.empty() && zj[0].is_number() ? zj[0].get<int>() : kBareNail;
            // The comparison serves both tools. With the pen, a nail on frame 1 matches (true ==
            // true) and one on frame 4 does not; with the eraser, frame 4 matches (false == false)
            // and frame 1 does not.
            if ((frame == kBareNail) == pen) return h->getChildByPath("zjMc.z" + std::to_string(i));
        }
        return h->getChildByPath("zjMc.z1");
    }
    // Nothing in hand: the first choice the panel shows.
    auto panel = getChild<engine::Container>("bsMc");
    return panel ? firstItem(*panel) : nullptr;
}

// Searches depth first in child order and returns null when nothing fits. A hidden holder is
// skipped with all it contains, so choices inside it are not pointed at.
std::shared_ptr<DisplayObject> UIGamePage2::firstItem(const engine::Container& holder) {
    for (const auto& child : holder.children()) {
        if (!child->visible()) continue;
        if (itemOf(child->name())) return child;
        if (auto* c = child->asContainer())
            if (auto found = firstItem(*c)) return found;
    }
    return nullptr;
}

void UIGamePage2::bindHand(engine::Clip& hand) {
    hand.setMouseEnabled(true);
    hand.setMouseChildren(true);
    DragIcon::getInstance().init(hand.getChild<engine::Container>("iconContainer"), toolBar());
    Hand::getInstance().init(std::static_pointer_cast<engine::Container>(hand.shared_from_this()));
}

void UIGamePage2::bindNails(engine::Clip& hand) {
    for (int i = 1; i <= kNails; ++i) {
        auto nail = hand.requireChild<engine::Container>("zjMc.z" + std::to_string(i));
        if (!nail) continue;
        nail->addEventListener(PointerEvent::MOUSE_OVER, this, &UIGamePage2::onNailOver);
        // The parts of a nail take the pointer themselves, which is why onNailOver has to tell a
        // move between parts from a real entry.
        nail->setMouseEnabled(true);
        nail->setMouseChildren(true);
    }
}

void UIGamePage2::bindControls() {
    for (const char* name : kButtons) {
        auto button = getChild<engine::Container>(name);
        if (!button) continue;
        // This also makes wholeElement accept the button, so it is what gives the button its glow.
        button->setMouseChildren(false);
        button->setButtonMode(true);
    }
    if (auto background = handPart("bgMc"))
        background->addEventListener(PointerEvent::MOUSE_DOWN, this, &UIGamePage2::onBackgroundDown);
    if (auto knob = requireChild<engine::Container>("pBar.slideMc")) {
        knob->setMouseChildren(false);
        knob->setButtonMode(true);
        knob->addEventListener(PointerEvent::MOUSE_DOWN, this, &UIGamePage2::onKnobDown);
    }
}

void UIGamePage2::onRemoved(engine::Event& e) {
    if (e.target() != this) return;
    // Comes before the check of the hand, so the stage listeners are released even when the hand
    // is already gone.
    stopFollowing();
    // The hand lives on into the next screens: it keeps no handler of a screen that has gone.
    auto h = hand();
    if (!h) return;
    h->removeListenersOf(this);
    if (auto background = h->requireChild("bgMc")) background->removeListenersOf(this);
    for (int i = 1; i <= kNails; ++i)
        if (auto nail = h->requireChild("zjMc.z" + std::to_string(i))) nail->removeListenersOf(this);
}

// --- Selection

void UIGamePage2::onDown(PointerEvent& e) {
    // Must come before select, which may put a new tool in hand; done afterwards, it would drop
    // the pen or eraser just taken up.
    Cursor::getInstance().setCursor(nullptr);
    click();
    auto* pressed = dynamic_cast<DisplayObject*>(e.target());
    if (pressed) select(*pressed, e);
    // Runs after select, since the marks are read from the length and the tool that select may
    // have changed.
    markChoices();
}

void UIGamePage2::markChoices() {
    // The panel marks what is chosen: the nails' length, and the design in the pen while it is held.
    if (auto lengths = std::dynamic_pointer_cast<GridPage>(getChildByPath("bsMc.lengths")))
        lengths->select("g_1_" + std::to_string(Hand::getInstance().handObj.value("zjLength", 0)));
    auto designs = std::dynamic_pointer_cast<GridPage>(getChildByPath("bsMc.designs"));
    if (!designs) return;
    auto tool = Cursor::getInstance().cursor();
    auto tip = std::dynamic_pointer_cast<engine::Clip>(getChildByPath("pen.tou.t1"));
    // The design is marked only while the pen is held, though the tip keeps its frame after the
    // pen is put down.
    bool penHeld = tool && tool->name() == "pen" && tip;
    designs->select(penHeld ? "g_2_" + std::to_string(tip->currentFrame()) : "");
}

void UIGamePage2::select(DisplayObject& pressed, PointerEvent& e) {
    const std::string& name = pressed.name();
    if (auto item = itemOf(name)) return selectItem(pressed, *item);
    if (name == "removeMc") {
        hideToolBar();
        Cursor::getInstance().setCursor(getChildByName("clearMc"));
    } else if (name == "selectBtn") {
        hideToolBar();
        turnPanel();
    } else if (name == "moreBtn") {
        hideToolBar();
        if (RootScene* root = RootScene::current()) root->btnLinkHandler(&e);
    } else if (name == "nextBtn") {
        leave();
    }
}

void UIGamePage2::selectItem(DisplayObject& pressed, Item item) {
    hideToolBar();
    Hand& model = Hand::getInstance();
    switch (item.group) {
        case 1:
            model.handObj["zjLength"] = item.number;
            return model.refreshZj();
        case 2: {
            auto pen = getChildByName("pen");
            // The tip's frame is where the chosen design is kept: markChoices and onNailOver both
            // read it back, so design 3 must be frame 3 of the tip.
            if (auto tip = requireChild<engine::Clip>("pen.tou.t1")) tip->gotoAndStop(item.number);
            return Cursor::getInstance().setCursor(pen);
        }
        case 3:
            // Decorations are marked here because markChoices covers only the lengths and designs.
            if (auto* grid = dynamic_cast<GridPage*>(pressed.parent())) grid->select(pressed.name());
            return DragIcon::getInstance().startDrag(pressed, handPart("hitMc"));
        default:
            return;
    }
}

void UIGamePage2::turnPanel() {
    auto panel = getChild<engine::Clip>("bsMc");
    if (!panel) return;
    // Wraps round: on a panel of three frames, frame 2 leads to 3 and frame 3 back to 1.
    panel->gotoAndStop(panel->currentFrame() >= panel->totalFrames() ? 1 : panel->currentFrame() + 1);
}

void UIGamePage2::onOver(PointerEvent& e) {
    if (auto* element = wholeElement(e)) element->setFilters({kGlow});
}

void UIGamePage2::onOut(PointerEvent& e) {
    if (auto* element = wholeElement(e)) element->setFilters({});
}

void UIGamePage2::hideToolBar() {
    if (auto bar = toolBar()) bar->hide();
}

// --- Painting

void UIGamePage2::onNailOver(PointerEvent& e) {
    auto* nail = dynamic_cast<engine::Container*>(e.currentTarget());
    // Moving from one part of a nail to another is not entering it.
    if (!nail || (e.relatedObject && nail->contains(*e.relatedObject))) return;
    auto tool = Cursor::getInstance().cursor();
    // The digits follow a one-letter prefix, so "z7" gives 7.
    auto number = numberAt(nail->name(), 1);
    if (!tool || !number) return;
    if (tool->name() == "clearMc") {
        click();
        paint(*number, kBareNail);
    } else if (tool->name() == "pen") {
        auto tip = std::dynamic_pointer_cast<engine::Clip>(getChildByPath("pen.tou.t1"));
        if (!tip) return;
        SoundPlayControl::stopSoundMethod(SoundPlayControl::GAMES);
        click();
        // The shift by one steps over the bare frame: design 3 on the tip paints nail frame 4.
        paint(*number, tip->currentFrame() + 1);
    }
}

void UIGamePage2::paint(int nail, int frame) {
    Hand& model = Hand::getInstance();
    // The frame is element 0 of the nail's array, the same place nudgeSpot reads. Indexing creates
    // the entry and its array if the nail has no record yet.
    model.handObj["zj" + std::to_string(nail)][0] = frame;
    model.refreshZj();
}

// --- Zoom and pan

void UIGamePage2::onBackgroundDown(PointerEvent&) { hideToolBar(); }

void UIGamePage2::onKnobDown(PointerEvent&) {
    hideToolBar();
    follow(Drag::Zoom);
}

void UIGamePage2::onHandDown(PointerEvent& e) {
    // A placed decoration is picked up instead (DragIcon).
    auto* pressed = dynamic_cast<DisplayObject*>(e.target());
    if (pressed && pressed->name().rfind(DragIcon::NAME_PREFIX, 0) == 0) return;
    auto h = hand();
    if (!h || !h->parent()) return;
    // Keeps the distance from the hand's position to the pointer, so the hand does not jump when
    // the pan starts. Pressed at x 700 with the hand at 665 it is 35, and a move to 720 then asks
    // for 685.
    panOffset_ = {h->parent()->mouseX() - h->x(), h->parent()->mouseY() - h->y()};
    follow(Drag::Pan);
}

// Listens on the stage, so the drag goes on when the pointer slips off the knob or the hand. Any
// earlier drag is ended first, which keeps a single pair of listeners; the mode is set last
// because stopFollowing resets it.
void UIGamePage2::follow(Drag drag) {
    stopFollowing();
    auto* stage = this->stage();
    if (!stage) return;
    stage->addEventListener(PointerEvent::MOUSE_MOVE, this, &UIGamePage2::onStageMove);
    stage->addEventListener(PointerEvent::MOUSE_UP, this, &UIGamePage2::onStageUp);
    // The stage is remembered so that the listeners can be taken off the same one later, whatever
    // stage() gives by then.
    following_ = std::static_pointer_cast<engine::Stage>(stage->shared_from_this());
    drag_ = drag;
}

// May be called with no drag running: the mode is reset and the empty stage reference ends it
// there.
void UIGamePage2::stopFollowing() {
    drag_ = Drag::None;
    auto stage = following_.lock();
    following_.reset();
    if (!stage) return;
    stage->removeEventListener(PointerEvent::MOUSE_MOVE, this, &UIGamePage2::onStageMove);
    stage->removeEventListener(PointerEvent::MOUSE_UP, this, &UIGamePage2::onStageUp);
}

void UIGamePage2::onStageMove(PointerEvent&) {
    if (drag_ == Drag::Zoom) {
        if (auto bar = requireChild("pBar")) zoomTo(bar->mouseX());
    } else if (drag_ == Drag::Pan) {
        panTo();
    }
}

void UIGamePage2::onStageUp(PointerEvent&) { stopFollowing(); }

// The scale grows as the knob moves left from the right end. At 155 the distance is 100 and the
// scale 1 + 100 / 250 = 1.4. Positions outside 55 to 255 are clamped first, and the distance is
// cut to a whole number, so the scale moves in steps of 0.004.
void UIGamePage2::zoomTo(double barX) {
    double x = std::clamp(barX, SLIDER_MIN, SLIDER_MAX);
    if (auto knob = requireChild("pBar.slideMc")) knob->setX(x);
    int distance = int(std::abs(x - SLIDER_MAX));
    double scale = 1 + distance / ZOOM_SPAN;
    auto h = hand();
    if (!h) return;
    h->setScale(scale);
    // Near the right end an earlier pan is undone: with the knob at 235 the scale is 1.08 and the
    // hand goes home. Above 1.1 the position is left alone.
    if (scale >= 1 && scale <= HOME_ZOOM_MAX) h->setPosition(HOME_X, HOME_Y);
}

// Moves the hand first, measures where the markers landed, then takes back each axis that went too
// far. With the hand at home at scale 1, any shift breaks one of the limits, so it cannot be
// panned there.
void UIGamePage2::panTo() {
    auto h = hand();
    if (!h || !h->parent()) return;
    engine::Point before{h->x(), h->y()};
    h->setPosition(h->parent()->mouseX() - panOffset_.x, h->parent()->mouseY() - panOffset_.y);
    // The lower-left marker may only go left and down, the upper-right one right and up.
    engine::Point s1 = marker("s1"), s2 = marker("s2");
    double x = h->x(), y = h->y();
    // The axes are judged apart, so a hand stopped sideways can still slide up or down.
    if (s1.x > s1Home_.x || s2.x < s2Home_.x) x = before.x;
    if (s1.y < s1Home_.y || s2.y > s2Home_.y) y = before.y;
    h->setPosition(x, y);
}

engine::Point UIGamePage2::marker(const char* name) const {
    auto m = handPart(name);
    return m ? m->localToGlobal({0, 0}) : engine::Point{};
}

// --- Leaving

void UIGamePage2::leave() {
    // One press leaves once.
    removeEventListener(PointerEvent::MOUSE_DOWN, this, &UIGamePage2::onDown);
    // Ends a running drag before the hand is put back, or the next pointer move could shift it
    // away from home again.
    stopFollowing();
    if (auto h = hand()) {
        h->setScale(1);
        h->setPosition(HOME_X, HOME_Y);
        h->removeEventListener(PointerEvent::MOUSE_DOWN, this, &UIGamePage2::onHandDown);
        if (auto background = h->requireChild("bgMc"))
            background->removeEventListener(PointerEvent::MOUSE_DOWN, this, &UIGamePage2::onBackgroundDown);
        // The decorations stay where they are: they take the pointer no more.
        if (auto icons = h->requireChild<engine::Container>("iconContainer")) {
            icons->setMouseEnabled(false);
            icons->setMouseChildren(false);
        }
    }
    hideToolBar();
    Passage::curtain(3, 3, "game4");
}

}  // namespace game
