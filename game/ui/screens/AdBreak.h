#pragma once

#include <functional>

namespace game {

// An interstitial around a passage, where adverts are supported: all sound off and
// preloaderActive set while it is requested and shown; on the first of "SCREEN_DISMISSED" and
// "FAILED_LOAD" the flag is cleared, the sound comes back and `done` runs, once.
class AdBreak {
public:
    // False, with nothing started and `done` not run, where adverts are not supported.
    static bool start(std::function<void()> done);
};

}  // namespace game
