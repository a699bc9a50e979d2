#pragma once

#include <string>

namespace game {

// The consent values that steer every advert request, as the consent gate publishes them.
struct AdConsent {
    bool iba = false;           // interest-based advertising allowed
    bool coppa = false;         // child-directed treatment
    bool coppaEU = false;       // under the age of consent
    std::string contentRating;  // "" when the gate has none
};

}  // namespace game
