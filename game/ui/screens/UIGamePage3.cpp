/*
 * Lets the player drag rings and bracelets from a paged grid onto the root scene's hand and writes
 * what lands on a slot into the shared Hand record. One press listener on the page sorts the
 * presses: a grid item starts a drag, a named button changes the grid or leaves. A drag goes from
 * startDrag to onRelease, which ends it through stopDrag before testing the drop; drag_, dragged_
 * and releaseOn_ carry its state in between. Removing the page in mid-drag ends the drag without a
 * drop.
 */
#include "game/ui/screens/UIGamePage3.h"

#include <cstdio>

#include "engine/render/ArtCache.h"
#include "game/app/RootScene.h"
#include "game/data/Hand.h"
#include "game/ui/screens/Passage.h"
#include "game/ui/widgets/GridPage.h"
#include "game/utils/Cursor.h"
#include "game/utils/EffectAction.h"
#include "game/utils/HitTest.h"
#include "game/utils/SoundPlayControl.h"

namespace game {

using engine::PointerEvent;

namespace {

// The controls that take the pointer as a whole and glow under it.
constexpr const char* kButtons[] = {"bs_1", "bs_2", "selectBtn", "nextBtn", "moreBtn"};

engine::DisplayObject* displayTarget(const engine::Event& e) { return dynamic_cast<engine::DisplayObject*>(e.target()); }

// The element under the pointer when it takes the pointer as a whole (a button or a grid item).
engine::Container* wholeElement(const engine::Event& e, const engine::Container& page) {
    auto* target = displayTarget(e);
    auto* box = target ? target->asContainer() : nullptr;
    return box && box != &page && !box->mouseChildren() ? box : nullptr;
}

}  // namespace

// releaseOn_ is filled only while a drag runs, so lock() gives null outside one, and also once the
// stage itself has gone.
UIGamePage3::~UIGamePage3() {
    // The stage outlives the page: it must not call a page that has gone.
    if (auto stage = releaseOn_.lock()) stage->removeEventListener(PointerEvent::MOUSE_UP, this, &UIGamePage3::onRelease);
}

void UIGamePage3::initialize() {
    addEventListener(engine::Event::ADDED_TO_STAGE, this, &UIGamePage3::onAdded);
    addEventListener(engine::Event::REMOVED_FROM_STAGE, this, &UIGamePage3::onRemoved);
}

void UIGamePage3::onAdded(engine::Event& e) {
    if (e.target() != this) return;
    // The setup below runs once per page object: a page put back on the stage does not get its
    // listeners and frame scripts twice.
    removeEventListener(engine::Event::ADDED_TO_STAGE, this, &UIGamePage3::onAdded);
    bindHand();
    if (auto panel = clip("bsMc")) {
        // Coming back to a category always shows the first page of its grid.
        for (int frame : {1, 2})
            panel->addFrameScript(frame, [this] {
                // The grid is looked up as the script runs, so it is the one the panel shows on
                // that frame.
                if (auto grid = clip("bsMc.g_2_1")) grid->gotoAndStop(1);
            });
        panel->gotoAndStop(1);
    }
    addEventListener(PointerEvent::MOUSE_DOWN, this, &UIGamePage3::onPress);
    addEventListener(PointerEvent::MOUSE_OVER, this, &UIGamePage3::onOver);
    addEventListener(PointerEvent::MOUSE_OUT, this, &UIGamePage3::onOut);
    for (const char* name : kButtons)
        if (auto button = requireChild<engine::Container>(name)) {
            // With its children out of play the button itself becomes the event's target, and its
            // name is what onPress compares.
            button->setMouseChildren(false);
            button->setButtonMode(true);
        }
}

void UIGamePage3::bindHand() {
    auto handMc = hand();
    if (!handMc) return;
    // UIShowPage turns the mouse off on this same hand, so a new round has to turn it on again
    // here.
    handMc->setMouseEnabled(true);
    handMc->setMouseChildren(true);
    // The nails and decorations of the nail-art stage stay as they are.
    for (const char* part : {"zjMc", "iconContainer"})
        if (auto c = handMc->requireChild<engine::Container>(part)) {
            c->setMouseEnabled(false);
            c->setMouseChildren(false);
        }
    Hand::getInstance().init(handMc);
}

void UIGamePage3::onRemoved(engine::Event& e) {
    if (e.target() != this) return;
    // No drop is tested here: the drag is only wound up, and the design record stays as it was.
    if (drag_ != Drag::None) stopDrag();
    releaseDropArt();
}

void UIGamePage3::onPress(PointerEvent& e) {
    SoundPlayControl::playSoundMethod(SoundPlayControl::GAMES, "ClickSound", 1);
    Cursor::getInstance().setCursor(nullptr);
    auto* target = displayTarget(e);
    // Grid items are told by their parent before any name is compared; a press that pressItem
    // takes does not reach the tests below.
    if (!target || pressItem(*target, e)) return;
    const std::string& name = target->name();
    if (name == "selectBtn") {
        nextGridPage();
    } else if (name == "bs_1" || name == "bs_2") {
        showCategory(name == "bs_1" ? 1 : 2);
    } else if (name == "moreBtn") {
        if (RootScene* root = RootScene::current()) root->btnLinkHandler(&e);
    } else if (name == "nextBtn") {
        leave();
    }
}

bool UIGamePage3::pressItem(const engine::DisplayObject& target, const PointerEvent& e) {
    // Only a child of the grid is an item: the grid itself is also named g_2_1.
    auto grid = clip("bsMc.g_2_1");
    if (!grid || target.parent() != grid.get()) return false;
    int group = 0, number = 0;
    // "g_1_7" gives group 1 and number 7. A child of the grid with another form of name still
    // counts as taken, so the press ends here without a drag.
    if (std::sscanf(target.name().c_str(), "g_%d_%d", &group, &number) != 2) return true;
    if (group != 1 && group != 2) return true;
    // The jewel taken last stays marked in its grid.
    if (auto page = std::dynamic_pointer_cast<GridPage>(grid)) page->select(target.name());
    startDrag(group == 1 ? Drag::Ring : Drag::Bracelet, number, e);
    return true;
}

void UIGamePage3::startDrag(Drag kind, int number, const PointerEvent& e) {
    auto tool = toolOf(kind);
    auto stage = this->stage();
    // Nothing has been changed yet, so giving up here leaves no drag half begun.
    if (!tool || !stage || !tool->parent()) return;
    drag_ = kind;
    dragged_ = number;
    showHint(kind, true);
    tool->gotoAndStop(number);
    // The tool shows the jewel as large as the hand shows its slots.
    if (auto handMc = hand()) tool->setScale(handMc->scaleX());
    // The pointer is given in stage coordinates, a position in the parent's; without the
    // conversion a moved or scaled parent would put the tool beside the pointer.
    auto at = tool->parent()->globalToLocal({e.stageX, e.stageY});
    tool->setPosition(at.x, at.y);
    Cursor::getInstance().setCursor(tool);
    if (kind == Drag::Bracelet) holdDropArt();
    stage->addEventListener(PointerEvent::MOUSE_UP, this, &UIGamePage3::onRelease);
    // stopDrag must unhook the listener from the very stage it was put on, even if the page has
    // left it. The weak pointer keeps the page from holding the stage alive.
    releaseOn_ = std::static_pointer_cast<engine::Stage>(stage->shared_from_this());
}

void UIGamePage3::onRelease(PointerEvent& e) {
    // stopDrag sets drag_ back to None, so the kind is kept first: it chooses the tool and the
    // drop below.
    Drag kind = drag_;
    auto tool = toolOf(kind);
    stopDrag();
    // The tool lies where the finger lifted, even when it moved within the last tick.
    if (tool && tool->parent()) {
        auto at = tool->parent()->globalToLocal({e.stageX, e.stageY});
        tool->setPosition(at.x, at.y);
    }
    if (kind == Drag::Ring) dropRing(e);
    if (kind == Drag::Bracelet) dropBracelet();
    releaseDropArt();
    // Parked last, because dropBracelet tests hitMc where the tool lies; parked any earlier, the
    // bracelet would miss both wrists.
    if (tool) tool->setX(PARKED_X);
}

void UIGamePage3::holdDropArt() {
    // Earlier holds are given back first, or their numbers would be lost and nothing could release
    // them.
    releaseDropArt();
    auto handMc = hand();
    for (int i = 1; handMc && i <= BRACELET_SLOTS; ++i)
        if (auto slot = handMc->getChildByPath("shMc.s" + std::to_string(i))) dropArt_.push_back(HitTest::holdArt(*slot));
}

void UIGamePage3::releaseDropArt() {
    auto* stage = this->stage();
    for (int hold : dropArt_)
        if (stage && hold) stage->artCache().release(hold);
    dropArt_.clear();
}

void UIGamePage3::stopDrag() {
    showHint(drag_, false);
    if (auto stage = releaseOn_.lock()) stage->removeEventListener(PointerEvent::MOUSE_UP, this, &UIGamePage3::onRelease);
    releaseOn_.reset();
    auto tool = toolOf(drag_);
    // The cursor is shared, so it is cleared only while it still carries this tool. drag_ is reset
    // after this, since toolOf needs it to find the tool.
    if (tool && Cursor::getInstance().cursor() == tool) Cursor::getInstance().setCursor(nullptr);
    drag_ = Drag::None;
}

void UIGamePage3::dropRing(const PointerEvent& e) {
    auto handMc = hand();
    auto* stage = this->stage();
    if (!handMc || !stage) return;
    Hand& record = Hand::getInstance();
    for (int i = 1; i <= RING_SLOTS; ++i) {
        auto slot = handMc->getChildByPath("jzMc.j" + std::to_string(i));
        // Bounds and pointer are both in stage coordinates. Slots count from 1 and the record from
        // 0: ring 5 released over j3 sets handObj["jz"][2] to 5.
        if (slot && slot->getBounds(stage).contains(e.stageX, e.stageY)) {
            record.handObj["jz"][i - 1] = dragged_;
            break;  // only the first slot under the finger takes the ring
        }
    }
    record.refreshJz();
}

void UIGamePage3::dropBracelet() {
    auto handMc = hand();
    auto tool = toolOf(Drag::Bracelet);
    auto area = tool ? tool->getChildByName("hitMc") : nullptr;
    if (!handMc || !area) return;
    Hand& record = Hand::getInstance();
    // Both wrists may take the same bracelet.
    for (int i = 1; i <= BRACELET_SLOTS; ++i) {
        auto slot = handMc->getChildByPath("shMc.s" + std::to_string(i));
        // The shape of hitMc decides, not the pointer. Bracelet 4 touching s1 and s2 makes both
        // entries 4; a wrist it misses keeps its former entry.
        if (slot && HitTest::complexHitTestObject(*slot, *area)) record.handObj["sh"][i - 1] = dragged_;
    }
    record.refreshSh();
}

void UIGamePage3::showCategory(int frame) {
    // Entering a frame also runs its script from onAdded, which puts the grid back to its first
    // page.
    if (auto panel = clip("bsMc")) panel->gotoAndStop(frame);
}

void UIGamePage3::nextGridPage() {
    auto grid = clip("bsMc.g_2_1");
    if (!grid) return;
    // Wraps at the end: in a grid of 4 frames, 3 goes to 4 and 4 goes back to 1.
    grid->gotoAndStop(grid->currentFrame() >= grid->totalFrames() ? 1 : grid->currentFrame() + 1);
}

void UIGamePage3::leave() {
    if (leaving_) return;  // one fade, one arrival
    leaving_ = true;
    Passage::fade(0.05, "show");
}

void UIGamePage3::onOver(PointerEvent& e) {
    if (auto* element = wholeElement(e, *this))
        element->setFilters({engine::GlowFilter{EffectAction::GLOW_COLOR, 1, GLOW_BLUR, GLOW_BLUR, GLOW_STRENGTH}});
}

void UIGamePage3::onOut(PointerEvent& e) {
    if (auto* element = wholeElement(e, *this)) element->setFilters({});
}

std::shared_ptr<engine::Clip> UIGamePage3::clip(const std::string& path) const {
    // Null both for a missing path and for a child that is not a Clip, so callers need a single
    // test.
    return std::dynamic_pointer_cast<engine::Clip>(getChildByPath(path));
}

std::shared_ptr<engine::Container> UIGamePage3::hand() const {
    RootScene* root = RootScene::current();
    return root ? root->getChild<engine::Container>("handMc") : nullptr;
}

std::shared_ptr<engine::Clip> UIGamePage3::toolOf(Drag kind) const {
    if (kind == Drag::Ring) return clip("jzTool");
    if (kind == Drag::Bracelet) return clip("shTool");
    return nullptr;
}

void UIGamePage3::showHint(Drag kind, bool show) const {
    auto handMc = hand();
    if (!handMc || kind == Drag::None) return;
    if (auto hint = handMc->requireChild(kind == Drag::Ring ? "tsMc1" : "tsMc2")) hint->setVisible(show);
}

}  // namespace game
