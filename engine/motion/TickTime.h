#pragma once

#include <cmath>

namespace engine {

// The simulated clock adds 1000 / rate per tick, so after n ticks it sits a rounding error away
// from n * 1000 / rate: 500.00000000000006 where 500 was meant. Motion settles every time that
// lies within a nanosecond of a whole microsecond onto it, so that such a tick counts as on time
// and a tween's halfway tick gives exactly half; all other times are left as they are.
inline double settleMs(double ms) {
    const double onGrid = std::round(ms * 1e3) / 1e3;
    return std::abs(ms - onGrid) < 1e-6 ? onGrid : ms;
}

}  // namespace engine
