/*
 * Turns the JSON design record into frames, visibility and child clips of the bound hand. A draw
 * method looks up its part of the hand, returns quietly when no hand is bound, and otherwise
 * applies the matching record field. Nothing here watches handObj, so whoever changes it must call
 * the refresh for that field afterwards. init, refresh and handReset cover bracelets, rings and
 * nails only; fs and zs appear after refreshFs and refreshZs.
 */
#include "game/data/Hand.h"

#include <exception>
#include <functional>
#include <utility>

#include "engine/events/PointerEvent.h"
#include "engine/library/ClassRegistry.h"
#include "engine/library/Library.h"
#include "engine/util/Guarded.h"
#include "engine/util/Log.h"
#include "game/app/GameContext.h"
#include "game/app/Platform.h"
#include "game/data/GameData.h"
#include "game/utils/DragIcon.h"
#include "game/utils/copyObject.h"

namespace game {

using nlohmann::json;

namespace {

constexpr int kNails = 10;

// A record field of the wrong shape costs only the part it describes.
void guarded(const char* what, const std::function<void()>& draw) {
    engine::guarded(std::string("[Hand] ") + what, draw);
}

// The class registry is asked only when there is no library at all. A null from the library is
// passed on as it is, and addDecoration then skips that entry.
std::shared_ptr<engine::DisplayObject> makeDecoration(const std::string& className) {
    if (auto* library = Platform::library()) return library->create(className);
    if (auto clip = engine::ClassRegistry::make(className)) return clip;
    engine::Log::write("[Hand] no class " + className + " to make a decoration from");
    return nullptr;
}

}  // namespace

Hand& Hand::getInstance() { return GameContext::current().single<Hand>(); }

// Starts from a copy, so edits to handObj do not reach the shared defaults.
Hand::Hand() : handObj(copyObject(GameData::recordObj)) {}

void Hand::init(std::shared_ptr<engine::Container> handMc) {
    handMc_ = handMc;
    refresh();
}

void Hand::refresh() {
    refreshSh();
    refreshJz();
    refreshZj();
}

void Hand::refreshSh() {
    guarded("refreshSh", [this] { showSlots("sh", "shMc", "s"); });
}

void Hand::refreshJz() {
    guarded("refreshJz", [this] { showSlots("jz", "jzMc", "j"); });
}

// The length of the record array decides how many slots are visited, so art slots beyond it stay
// untouched. With sh = [0, 2], s1 turns transparent and s2 becomes opaque on frame 2.
void Hand::showSlots(const std::string& field, const std::string& holder, const std::string& prefix) {
    auto slots = part(holder);
    if (!slots) return;
    // at throws on a missing field, which the caller's guard catches; operator[] on the mutable
    // record would insert a null instead.
    const json& frames = std::as_const(handObj).at(field);
    for (size_t i = 0; i < frames.size(); ++i) {
        auto slot = clipAt(*slots, prefix + std::to_string(i + 1));
        if (!slot) continue;
        int frame = frames.at(i).get<int>();
        if (frame > 0) {
            slot->setAlpha(1);
            slot->gotoAndStop(frame);
        } else {
            slot->setAlpha(0);  // keeps its frame: only hidden
        }
    }
}

void Hand::refreshZj() {
    auto nails = part("zjMc");
    if (!nails) return;
    guarded("refreshZj", [&] {
        int length = std::as_const(handObj).at("zjLength").get<int>();
        // The inner guard confines a bad zj entry to its own nail; the outer one covers zjLength,
        // without which no nail can be drawn.
        for (int i = 1; i <= kNails; ++i) guarded("refreshZj", [&] { showNail(*nails, i, length); });
    });
}

void Hand::showNail(const engine::Container& nails, int number, int length) {
    auto nail = clipAt(nails, "z" + std::to_string(number));
    if (!nail) return;
    nail->gotoAndStop(length);
    // Entering the length frame may have made a new, unpainted paint layer: paint it every time.
    auto paint = clipAt(*nail, "t.t1");
    if (!paint) return;
    paint->gotoAndStop(std::as_const(handObj).at("zj" + std::to_string(number)).at(0).get<int>());
}

void Hand::refreshFs() {
    auto parts = part("fsMc");
    if (!parts) return;
    guarded("refreshFs", [&] {
        const json& frames = std::as_const(handObj).at("fs");
        for (size_t i = 0; i < frames.size(); ++i)
            if (auto clip = clipAt(*parts, "f" + std::to_string(i + 1))) clip->gotoAndStop(frames.at(i).get<int>());
    });
}

void Hand::refreshZs() {
    auto icons = part("iconContainer");
    if (!icons) return;
    // Emptied before zs is read, so a missing or malformed zs leaves no decorations rather than
    // the old ones.
    icons->removeChildren();
    std::shared_ptr<engine::DisplayObject> dropTarget = part("zjMc");
    guarded("refreshZs", [&] {
        for (const json& entry : std::as_const(handObj).at("zs"))
            guarded("refreshZs", [&] { addDecoration(*icons, entry, dropTarget); });
    });
}

void Hand::addDecoration(engine::Container& icons, const json& entry,
                         const std::shared_ptr<engine::DisplayObject>& dropTarget) {
    // An empty entry is skipped silently, while one with fewer than five elements throws below.
    // All five are read before anything is created, so a malformed entry adds nothing to the
    // container.
    if (!entry.is_array() || entry.empty()) return;
    auto className = entry.at(0).get<std::string>();
    double x = entry.at(1).get<double>(), y = entry.at(2).get<double>();
    double scale = entry.at(3).get<double>(), rotation = entry.at(4).get<double>();
    auto decoration = makeDecoration(className);
    if (!decoration) return;
    decoration->setSymbolName(className);
    decoration->setPosition(x, y);
    decoration->setScale(scale);
    decoration->setRotation(rotation);
    decoration->setButtonMode(true);
    // Weak: the decoration holds this listener, and the drop target belongs to the hand clip.
    std::weak_ptr<engine::DisplayObject> pressed = decoration, target = dropTarget;
    decoration->addEventListener(engine::PointerEvent::MOUSE_DOWN, [pressed, target](engine::Event&) {
        auto d = pressed.lock();
        if (!d) return;
        // The drag starts while the decoration is still in its container, and d keeps it alive
        // through the removal. This listener does not take the entry out of zs, so refreshZs draws
        // it again for as long as it is listed there.
        DragIcon::getInstance().startDrag(*d, target.lock());
        d->removeFromParent();
    });
    icons.addChild(decoration);
}

void Hand::handReset() {
    handResetData();
    refreshSh();
    refreshJz();
    refreshZj();
}

// The whole record is replaced, so references into the previous handObj must not be used
// afterwards.
void Hand::handResetData() { handObj = copyObject(GameData::recordObj); }

std::shared_ptr<engine::Container> Hand::part(const std::string& name) const {
    auto hand = handMc_.lock();
    if (!hand) return nullptr;  // not bound yet: nothing to draw
    return hand->requireChild<engine::Container>(name);
}

std::shared_ptr<engine::Clip> Hand::clipAt(const engine::Container& from, const std::string& path) const {
    return from.requireChild<engine::Clip>(path);
}

}  // namespace game
