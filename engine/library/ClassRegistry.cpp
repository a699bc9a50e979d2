/*
 * Keeps one map from class name to factory for the whole process, which the static calls share.
 */
#include "engine/library/ClassRegistry.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ClassRegistry::Factory, std::less<>>& factories() {
    // Built on first use, so it is ready however early add() is called.
    static std::map<std::string, ClassRegistry::Factory, std::less<>> map;
    return map;
}
}  // namespace

void ClassRegistry::add(const std::string& className, Factory factory) {
    factories()[className] = std::move(factory);
}

void ClassRegistry::remove(const std::string& className) { factories().erase(className); }

bool ClassRegistry::has(const std::string& className) { return factories().count(className) > 0; }

std::shared_ptr<Clip> ClassRegistry::make(const std::string& className) {
    auto it = factories().find(className);
    // A name added with an empty function counts for has() but gives null here, as calling it
    // would throw.
    if (it == factories().end() || !it->second) return nullptr;
    return it->second();
}

}  // namespace engine
