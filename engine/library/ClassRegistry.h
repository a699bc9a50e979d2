#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Clip.h"

namespace engine {

// The C++ classes that drive library clips, by class name. The game registers each class once
// at start-up, before it creates any symbol linked to it:
//   ClassRegistry::add("UIStartPage", [] { return std::make_shared<UIStartPage>(); });
// Registration is explicit (no static initialisers): classes in a static library that nothing
// names would be dropped by the linker.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Clip>()>;

    // A second add of the same name replaces the first.
    static void add(const std::string& className, Factory factory);
    static void remove(const std::string& className);
    static bool has(const std::string& className);
    // A new instance, bare (no timeline yet); null when the class is unknown or its factory gives none.
    static std::shared_ptr<Clip> make(const std::string& className);
};

}  // namespace engine
