/*
 * Finds an object by the tail of its dotted name path. A depth-first walk keeps a stack of the
 * names above the current object and compares its end with the wanted parts; a later match
 * replaces an earlier one, so the walk does not stop at the first.
 */
#include "engine/display/TopmostByPath.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// Walks the tree in drawing order and keeps the last visible match, the one drawn on top.
void findTopmost(const DisplayObject& o, std::vector<std::string_view>& names,
                 const std::vector<std::string_view>& wanted, const DisplayObject*& found) {
    // Leaving here also rules out everything below a hidden object or a mask.
    if (!o.visible() || o.isMask()) return;
    bool named = !o.name().empty();
    if (named) names.push_back(o.name());
    // Compared from the last name backwards, so "b.c" matches an object at a.b.c.
    if (named && names.size() >= wanted.size() && std::equal(wanted.rbegin(), wanted.rend(), names.rbegin()))
        found = &o;
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) findTopmost(*child, names, wanted, found);
    if (named) names.pop_back();
}

}  // namespace

DisplayObjectPtr topmostByPath(const Container& root, std::string_view path) {
    std::vector<std::string_view> wanted = split(path), names;
    // Unnamed objects are not pushed, so an empty part, as in "a..b", could match nothing.
    if (std::find(wanted.begin(), wanted.end(), std::string_view()) != wanted.end()) return nullptr;
    const DisplayObject* found = nullptr;
    for (auto& child : root.children()) findTopmost(*child, names, wanted, found);
    return found ? std::const_pointer_cast<DisplayObject>(found->shared_from_this()) : nullptr;
}

}  // namespace engine
