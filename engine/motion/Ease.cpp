/*
 * Holds the curves that need trigonometry: halfway through, sineIn gives about 0.29, sineOut about
 * 0.71 and sineInOut 0.5.
 */
#include "engine/motion/Ease.h"

#include <numbers>
#include <cmath>

namespace engine {

double Ease::sineIn(double t) { return 1 - std::cos(t * std::numbers::pi / 2); }
double Ease::sineOut(double t) { return std::sin(t * std::numbers::pi / 2); }
double Ease::sineInOut(double t) { return -(std::cos(std::numbers::pi * t) - 1) / 2; }

}  // namespace engine
