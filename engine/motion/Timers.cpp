#include "engine/motion/Timers.h"

namespace engine {

void Timers::update(double) {}

}  // namespace engine
