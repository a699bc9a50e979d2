#include "engine/motion/Tweens.h"

namespace engine {

void Tweens::update(double) {}

}  // namespace engine
