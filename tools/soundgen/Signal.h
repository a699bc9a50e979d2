#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace soundgen {

constexpr double kRate = 44100.0;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Mono samples in [-1, 1].
using Signal = std::vector<float>;

inline std::size_t samples(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Adds src into dst at start; with wrap, what runs past the end comes back in at the beginning,
// which is how a loop keeps the tails of its last notes.
inline void mixInto(Signal& dst, const Signal& src, std::size_t start, double gain, bool wrap = false) {
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::size_t at = start + i;
        if (at >= dst.size()) {
            if (!wrap) break;
            at %= dst.size();
        }
        dst[at] += static_cast<float>(gain * src[i]);
    }
}

// Runs a stateful per-sample process over a loop twice and keeps the second pass: the state at
// the end of the loop then feeds its beginning, so the result repeats without a seam.
template <typename Process>
void processLoop(Signal& loop, Process&& process) {
    for (std::size_t i = 0; i < loop.size(); ++i) process(i, loop[i]);
    for (std::size_t i = 0; i < loop.size(); ++i) loop[i] = process(i, loop[i]);
}

// Raised-cosine ramps at either end so one-shots start and stop at zero.
inline void fadeEnds(Signal& s, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(samples(inSeconds), s.size());
    const std::size_t out = std::min(samples(outSeconds), s.size());
    for (std::size_t i = 0; i < in; ++i) s[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi * i / in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi * i / out);
}

inline void normalizePeak(Signal& s, double peakDb) {
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    if (peak <= 0) return;
    const float gain = static_cast<float>(dbToGain(peakDb) / peak);
    for (float& x : s) x *= gain;
}

// A frequency moved to a whole number of cycles per loop, so a tone repeats exactly.
inline double snapToLoop(double hz, std::size_t loopSamples) {
    const double cycles = std::max(1.0, std::round(hz * loopSamples / kRate));
    return cycles * kRate / loopSamples;
}

inline double midiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace soundgen
