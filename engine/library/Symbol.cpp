/*
 * Makes instances so that callers of instantiate() get an empty, named clip whenever a symbol
 * throws or makes nothing.
 */
#include "engine/library/Symbol.h"

#include <exception>

#include "engine/util/Guarded.h"
#include "engine/util/Log.h"

namespace engine {

DisplayObjectPtr Symbol::instantiate(const Symbol& symbol) {
    DisplayObjectPtr made;
    bool threw = true;
    guarded("[Library] making symbol \"" + symbol.name() + "\" failed", [&] {
        made = symbol.make();
        threw = false;
    });
    if (made) return made;
    // A throw skips this message, leaving guarded() to deal with it; only a make() that returned
    // null is logged here.
    if (!threw) Log::write("[Library] symbol \"" + symbol.name() + "\" made nothing; an empty clip stands in");
    return placeholder(symbol.name());
}

ClipPtr Symbol::placeholder(const std::string& symbolName) {
    auto clip = std::make_shared<Clip>();
    clip->setSymbolName(symbolName);
    return clip;
}

}  // namespace engine
