#pragma once

#include <string>

namespace game {

// The ways from one screen to the next: the curtain with a game id and badge, or the fade
// through black; the root scene shows `label` once the screen is covered.
class Passage {
public:
    static void curtain(int gameId, int badge, const std::string& label);
    static void fade(double speed, const std::string& label);
};

}  // namespace game
