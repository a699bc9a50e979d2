#pragma once

#include <cstdint>

namespace soundgen {

// splitmix64: a fixed algorithm, so the same seed gives the same sounds on every machine
// (the standard library's distributions may differ between implementations).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // In [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double range(double low, double high) { return low + (high - low) * uniform(); }
    double bipolar() { return range(-1.0, 1.0); }

private:
    std::uint64_t state_;
};

}  // namespace soundgen
