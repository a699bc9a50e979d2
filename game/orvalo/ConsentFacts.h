#pragma once

#include <optional>
#include <string>

namespace game::orvalo {

// What the promotion client needs from the consent gate: whether interest-based advertising is
// allowed, the advertising id, and the consent value "int_age". A build without the gate has
// none of them (hasGate false).
struct ConsentFacts {
    bool hasGate = false;
    bool isIBA = false;
    std::string advertiserId;
    std::optional<std::string> age;  // "int_age" as stored, if any

    // The facts as the gate holds them now.
    static ConsentFacts fromGate();
};

}  // namespace game::orvalo
