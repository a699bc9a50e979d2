#pragma once

#include <cmath>

#include "Biquad.h"
#include "Random.h"
#include "Signal.h"
#include "Voices.h"

// The short effects. Each ends with raised-cosine fades so it starts and stops at zero.
namespace soundgen::oneshots {

// A soft pop: a sine dropping quickly in pitch with a breath of noise on top.
inline Signal click() {
    Random random(0xC11C);
    Biquad air = Biquad::highpass(3000);
    Signal s(samples(0.08));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        phase += kTwoPi * (480 + 900 * std::exp(-t / 0.008)) / kRate;
        const double body = std::sin(phase) * voices::attack(t, 0.0015) * std::exp(-t / 0.016);
        const double breath = 0.2 * air.process(random.bipolar()) * std::exp(-t / 0.003);
        s[i] = static_cast<float>(body + breath);
    }
    fadeEnds(s, 0.0005, 0.01);
    normalizePeak(s, -6.0);
    return s;
}

// A rising C-major arpeggio of bells ending on a ringing top C with a soft octave sparkle.
inline Signal workDone() {
    Signal s(samples(1.1));
    const int notes[] = {72, 76, 79, 84};
    for (int n = 0; n < 4; ++n)
        mixInto(s, voices::bell(midiToHz(notes[n]), n == 3 ? 0.95 : 0.7), samples(0.085 * n), n == 3 ? 0.5 : 0.38);
    for (int n = 0; n < 4; ++n)
        mixInto(s, voices::marimba(midiToHz(notes[n]), 0.1), samples(0.085 * n), 0.25);
    mixInto(s, voices::bell(midiToHz(96), 0.6), samples(0.3), 0.12);
    mixInto(s, voices::bell(midiToHz(91), 0.6), samples(0.34), 0.08);
    fadeEnds(s, 0.001, 0.2);
    normalizePeak(s, -4.0);
    return s;
}

// A small sparkle: two quick high bells and a scatter of tiny glints.
inline Signal good() {
    Random random(0x600D);
    Signal s(samples(0.5));
    mixInto(s, voices::bell(midiToHz(83), 0.45), 0, 0.35);
    mixInto(s, voices::bell(midiToHz(88), 0.5), samples(0.06), 0.5);
    for (int n = 0; n < 7; ++n)
        mixInto(s, voices::bubble(random.range(3500, 6500), 0.004, 0.2), samples(random.range(0.05, 0.3)), 0.12);
    fadeEnds(s, 0.001, 0.12);
    normalizePeak(s, -4.0);
    return s;
}

// A nail-clipper snip: a light press click, then the sharp snap of the blades with a short
// metallic ring.
inline Signal cut() {
    Random random(0xC07);
    Biquad pressTone = Biquad::bandpass(3800, 2.0);
    Biquad snapTone = Biquad::bandpass(5500, 0.9);
    Signal s(samples(0.15));
    const double snapAt = 0.045;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const double press = 0.4 * pressTone.process(random.bipolar()) * std::exp(-t / 0.004);
        double snap = 0;
        const double u = t - snapAt;
        const float noise = static_cast<float>(random.bipolar());
        const float filtered = snapTone.process(u >= 0 ? noise : 0.0f);
        if (u >= 0) {
            snap = 1.6 * filtered * voices::attack(u, 0.0008) * std::exp(-u / 0.022) +
                   0.3 * std::sin(kTwoPi * 3150 * u) * std::exp(-u / 0.03) +
                   0.15 * std::sin(kTwoPi * 4720 * u) * std::exp(-u / 0.02);
        }
        s[i] = static_cast<float>(press + snap);
    }
    fadeEnds(s, 0.0005, 0.02);
    normalizePeak(s, -4.0);
    return s;
}

}  // namespace soundgen::oneshots
