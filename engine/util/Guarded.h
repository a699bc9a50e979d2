#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/util/Log.h"

namespace engine {

// Runs `f`; whatever it throws is written to the debug log as "<what>: <message>" (or "<what>" when
// the thrown thing carries no message) and the caller goes on. Failures never stop the game.
template <class F>
void guarded(const std::string& what, F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        Log::write(what + ": " + e.what());
    } catch (...) {
        Log::write(what);
    }
}

}  // namespace engine
