#include "game/orvalo/ConsentFacts.h"

namespace game::orvalo {

// The gate's first form asks nothing: the client runs as in a build without the gate.
ConsentFacts ConsentFacts::fromGate() { return ConsentFacts{}; }

}  // namespace game::orvalo
