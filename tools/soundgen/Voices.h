#pragma once

#include <cmath>
#include <initializer_list>
#include <utility>

#include "Biquad.h"
#include "Random.h"
#include "Signal.h"

// The instruments: each renders one note into its own buffer, starting at zero level.
namespace soundgen::voices {

inline double attack(double t, double seconds) {
    return t >= seconds ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

// After the note's length the sound is damped quickly (a hand on the bar, a key let go).
inline double release(double t, double length, double tau) {
    return t <= length ? 1.0 : std::exp(-(t - length) / tau);
}

// Every note's buffer ends with a short fade, so cutting it off never clicks.
inline Signal finished(Signal s) {
    fadeEnds(s, 0, std::min(0.05, s.size() / kRate / 4));
    return s;
}

// Marimba-like mallet: fundamental, the bar's tuned fourth partial and a brief mallet click.
inline Signal marimba(double hz, double length) {
    Signal s(samples(length + 0.6));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double body = std::sin(kTwoPi * hz * t) * std::exp(-t / 0.5) +
                            0.35 * std::sin(kTwoPi * hz * 3.93 * t) * std::exp(-t / 0.1) +
                            0.12 * std::sin(kTwoPi * hz * 9.2 * t) * std::exp(-t / 0.018) +
                            0.18 * std::sin(kTwoPi * hz * 2 * t) * std::exp(-t / 0.25);
        s[i] = static_cast<float>(body * attack(t, 0.003) * release(t, length + 0.1, 0.12));
    }
    return finished(std::move(s));
}

// Glockenspiel-like bell: slightly inharmonic partials that ring long.
inline Signal bell(double hz, double ringSeconds) {
    constexpr double ratios[] = {1.0, 2.0, 3.0, 4.16, 5.43};
    constexpr double levels[] = {1.0, 0.45, 0.22, 0.12, 0.06};
    constexpr double decays[] = {1.0, 0.55, 0.32, 0.18, 0.1};
    Signal s(samples(ringSeconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        double v = 0;
        for (int p = 0; p < 5; ++p) {
            if (hz * ratios[p] > 18000) continue;
            v += levels[p] * std::sin(kTwoPi * hz * ratios[p] * t) * std::exp(-t / (decays[p] * ringSeconds * 0.3));
        }
        s[i] = static_cast<float>(v * attack(t, 0.002));
    }
    return finished(std::move(s));
}

// Soft electric piano: two-operator FM whose brightness fades as the note rings.
inline Signal electricPiano(double hz, double length) {
    Signal s(samples(length + 0.3));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double index = 1.1 * std::exp(-t / 0.25) + 0.15;
        const double v = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t));
        s[i] = static_cast<float>(v * attack(t, 0.006) * std::exp(-t / 0.9) * release(t, length, 0.06));
    }
    return finished(std::move(s));
}

// Round plucked bass: sine with a little second and third harmonic.
inline Signal bass(double hz, double length) {
    Signal s(samples(length + 0.3));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double v = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2 * hz * t) +
                         0.08 * std::sin(kTwoPi * 3 * hz * t);
        const double decay = 0.6 + 0.4 * std::exp(-t / 0.2);
        s[i] = static_cast<float>(v * attack(t, 0.01) * decay * release(t, length, 0.05));
    }
    return finished(std::move(s));
}

// Warm pad: pairs of slightly detuned sines with slow swells.
inline Signal pad(std::initializer_list<double> hz, double length) {
    Signal s(samples(length + 0.4));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        double v = 0;
        for (double f : hz) v += std::sin(kTwoPi * f * 1.003 * t) + std::sin(kTwoPi * f * 0.997 * t + 1.0);
        s[i] = static_cast<float>(v * attack(t, std::min(0.3, length)) * release(t, length, 0.15));
    }
    return finished(std::move(s));
}

// Shaker grain: high-passed noise with a fast decay.
inline Signal shaker(Random& random) {
    Signal s(samples(0.08));
    Biquad high = Biquad::highpass(6000, 0.8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        s[i] = static_cast<float>(high.process(random.bipolar()) * attack(t, 0.003) * std::exp(-t / 0.02));
    }
    return finished(std::move(s));
}

// Woodblock-like tick: two short resonances.
inline Signal tick() {
    Signal s(samples(0.06));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double v = std::sin(kTwoPi * 1750 * t) * std::exp(-t / 0.012) +
                         0.5 * std::sin(kTwoPi * 2650 * t) * std::exp(-t / 0.007);
        s[i] = static_cast<float>(v * attack(t, 0.001));
    }
    return finished(std::move(s));
}

// Soft kick: a sine whose pitch falls quickly.
inline Signal kick() {
    Signal s(samples(0.25));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        phase += kTwoPi * (48 + 70 * std::exp(-t / 0.03)) / kRate;
        s[i] = static_cast<float>(std::sin(phase) * attack(t, 0.002) * std::exp(-t / 0.09));
    }
    return finished(std::move(s));
}

// A bubble: a sine whose pitch rises as it closes, dying away quickly.
inline Signal bubble(double hz, double tau, double rise) {
    Signal s(samples(tau * 6));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        phase += kTwoPi * hz * (1 + rise * t / (tau * 6)) / kRate;
        s[i] = static_cast<float>(std::sin(phase) * attack(t, 0.0015) * std::exp(-t / tau));
    }
    return finished(std::move(s));
}

}  // namespace soundgen::voices
