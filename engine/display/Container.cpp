/*
 * Keeps an ordered child list and the parent pointers in step, and tells objects when they enter
 * or leave a parent or a stage. An addition goes through addChildAt, which detaches the child from
 * its old parent, and then attach, which links it before sending events. A removal sends its
 * events first and unlinks afterwards. Handlers run in the middle of both and may change the tree,
 * so parent_ is checked again after them.
 */
#include "engine/display/Container.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/display/Stage.h"
#include "engine/util/Log.h"

namespace engine {

Container::Container() = default;

Container::~Container() {
    // Children may outlive the container through other shared pointers and must not point back at
    // it.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr Container::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr Container::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) return child;
    if (child->asContainer() && child->asContainer()->contains(*this)) return child;  // no cycles
    // Removal comes before the index is clamped. In A, B, C, addChild(A) asks for index 3; with A
    // gone the list is B, C, so the index becomes 2 and the result is B, C, A.
    if (child->parent_) child->parent_->removeChild(*child);
    attach(child, index);
    return child;
}

void Container::attach(DisplayObjectPtr child, int index) {
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An ADDED handler may have taken the child away again, in which case no stage event is due
    // from here.
    if (child->parent_ == this && stage()) notifyStage(*child, Event::ADDED_TO_STAGE);
}

void Container::notifyStage(DisplayObject& o, const char* type) {
    auto keep = o.weak_from_this().lock();
    Event e(type);
    o.dispatchEvent(e);
    if (auto* c = o.asContainer()) {
        // A copy, since handlers may add or remove children during the walk; it also keeps each
        // child alive until its turn.
        auto kids = c->children_;
        for (auto& k : kids) notifyStage(*k, type);
    }
}

DisplayObjectPtr Container::removeChild(DisplayObject& child) {
    if (child.parent_ != this) return nullptr;
    DisplayObjectPtr keep = child.shared_from_this();
    // Sent while the child is still linked, so the event can reach the ancestors and stage() still
    // finds the stage.
    Event removed(Event::REMOVED, true);
    child.dispatchEvent(removed);
    if (child.parent_ == this && stage()) notifyStage(child, Event::REMOVED_FROM_STAGE);
    if (child.parent_ != this) return keep;  // a handler moved it already
    childRemoved(child);
    // Erased by value, because handlers may have shifted the child's index.
    std::erase(children_, keep);
    child.parent_ = nullptr;
    return keep;
}

DisplayObjectPtr Container::removeChildAt(int index) {
    auto c = getChildAt(index);
    return c ? removeChild(*c) : nullptr;
}

void Container::removeChildren() {
    while (!children_.empty()) removeChild(*children_.back());
}

DisplayObjectPtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

DisplayObjectPtr Container::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

// Each part picks the first child of that name, and the search goes on inside it. For "a.b", a
// must be a container holding b, otherwise the result is null; an empty path also gives null.
DisplayObjectPtr Container::getChildByPath(std::string_view path) const {
    const Container* at = this;
    DisplayObjectPtr found;
    while (!path.empty()) {
        auto dot = path.find('.');
        auto part = path.substr(0, dot);
        if (!at) return nullptr;
        found = at->getChildByName(part);
        if (!found) return nullptr;
        at = found->asContainer();
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return found;
}

namespace {
// "UIShowPage" for a game::UIShowPage: the class that expected the child.
std::string className(const Container& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangled name is allocated with malloc and belongs to the caller; free accepts null
    // when demangling failed.
    std::free(demangled);
    auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}
}  // namespace

void Container::reportMissing(std::string_view path) const {
    if (!missingReported_) missingReported_ = std::make_unique<std::set<std::string, std::less<>>>();
    // emplace reports false for a path already in the set, which keeps repeated lookups from
    // filling the log.
    if (!missingReported_->emplace(path).second) return;
    Log::write("[" + className(*this) + "] no child " + (name().empty() ? "" : name() + ".") + std::string(path));
}

int Container::getChildIndex(const DisplayObject& child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == &child) return i;
    return -1;
}

// The index counts positions after the child is taken out: in A, B, C, moving A to 1 gives B, A,
// C. No events are sent and childRemoved is not called, so a clip goes on driving a placed child.
void Container::setChildIndex(DisplayObject& child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    auto keep = children_[from];
    children_.erase(children_.begin() + from);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
}

void Container::swapChildren(DisplayObject& a, DisplayObject& b) {
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i >= 0 && j >= 0) std::swap(children_[i], children_[j]);
}

// Climbs from the object through its parents, so the cost depends on depth and not on the number
// of children.
bool Container::contains(const DisplayObject& o) const {
    for (const DisplayObject* p = &o; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

Graphics& Container::graphics() {
    if (!graphics_) graphics_ = std::make_unique<Graphics>();
    return *graphics_;
}

Rectangle Container::contentBounds(bool withStroke) const {
    return graphics_ ? graphics_->bounds(withStroke) : Rectangle{};
}

Rectangle Container::boundsThrough(const Matrix& toTarget, bool withStroke) const {
    Rectangle r = DisplayObject::boundsThrough(toTarget, withStroke);
    // Each child is measured through its full transform and the results are joined, which fits
    // tighter than turning one box around them all. Visibility is not looked at, so hidden
    // children count.
    for (auto& c : children_) r = r.united(c->boundsThrough(c->matrix().then(toTarget), withStroke));
    return r;
}

bool Container::hitContent(Point local) const { return graphics_ && graphics_->hit(local); }

void Container::drawContent(cairo_t* cr, const RenderContext&) const {
    if (graphics_) graphics_->draw(cr);
}

}  // namespace engine
