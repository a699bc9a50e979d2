#include "engine/library/Symbol.h"

#include <exception>

#include "engine/util/Log.h"

namespace engine {

DisplayObjectPtr Symbol::instantiate(const Symbol& symbol) {
    try {
        if (auto made = symbol.make()) return made;
        Log::write("Library: symbol \"" + symbol.name() + "\" made nothing; an empty clip stands in");
    } catch (const std::exception& e) {
        Log::write("Library: making symbol \"" + symbol.name() + "\" failed: " + e.what());
    } catch (...) {
        Log::write("Library: making symbol \"" + symbol.name() + "\" failed");
    }
    return placeholder(symbol.name());
}

ClipPtr Symbol::placeholder(const std::string& symbolName) {
    auto clip = std::make_shared<Clip>();
    clip->setSymbolName(symbolName);
    return clip;
}

}  // namespace engine
