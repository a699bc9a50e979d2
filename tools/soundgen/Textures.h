#pragma once

#include <cmath>

#include "Biquad.h"
#include "Random.h"
#include "Signal.h"
#include "Voices.h"

// The looping sounds. Every one is periodic by construction: its noise is a table one loop long,
// its tones and modulations have whole numbers of cycles per loop, its events wrap round the end
// and its filters run round the loop twice (processLoop). So the last sample flows into the first.
namespace soundgen::textures {

inline Signal noiseTable(std::size_t length, Random& random) {
    Signal s(length);
    for (float& x : s) x = static_cast<float>(random.bipolar());
    return s;
}

// A slow wobble in [1 - depth, 1 + depth] made of a few sines with whole cycles per loop.
class Wobble {
public:
    Wobble(std::size_t loopSamples, Random& random, double depth, int firstCycles = 1)
        : loop_(static_cast<double>(loopSamples)), depth_(depth) {
        for (int k = 0; k < 3; ++k) {
            cycles_[k] = firstCycles + k * 2 + 1;
            phase_[k] = random.range(0, kTwoPi);
        }
    }
    double at(std::size_t i) const {
        double v = 0;
        for (int k = 0; k < 3; ++k) v += std::sin(kTwoPi * cycles_[k] * i / loop_ + phase_[k]) / 3;
        return 1 + depth_ * v;
    }

private:
    double loop_, depth_;
    int cycles_[3];
    double phase_[3];
};

// Foam: a dense crackle of tiny bubbles, some bigger ones, and a soft fizz.
inline Signal foam() {
    Random random(0xF0A);
    Signal s(samples(2.0));
    for (int n = 0; n < 170; ++n)
        mixInto(s, voices::bubble(random.range(1800, 5200), random.range(0.003, 0.009), random.range(0.2, 0.8)),
                static_cast<std::size_t>(random.uniform() * s.size()), random.range(0.08, 0.25), true);
    for (int n = 0; n < 22; ++n)
        mixInto(s, voices::bubble(random.range(500, 1400), random.range(0.012, 0.03), random.range(0.3, 1.2)),
                static_cast<std::size_t>(random.uniform() * s.size()), random.range(0.15, 0.35), true);
    const Signal fizz = noiseTable(s.size(), random);
    const Wobble wobble(s.size(), random, 0.5, 2);
    Biquad band = Biquad::bandpass(3500, 0.8);
    processLoop(s, [&](std::size_t i, float x) { return x + 0.05f * static_cast<float>(wobble.at(i)) * band.process(fizz[i]); });
    normalizePeak(s, -6.0);
    return s;
}

// Running water: a low rush, a brighter hiss and a steady babble of droplets.
inline Signal water() {
    Random random(0x3A7E);
    Signal s(samples(2.0));
    for (int n = 0; n < 260; ++n)
        mixInto(s, voices::bubble(random.range(600, 3200), random.range(0.002, 0.012), random.range(0.5, 2.0)),
                static_cast<std::size_t>(random.uniform() * s.size()), random.range(0.05, 0.22), true);
    const Signal noise = noiseTable(s.size(), random);
    const Wobble swell(s.size(), random, 0.3, 3);
    Biquad rush1 = Biquad::lowpass(1400), rush2 = Biquad::lowpass(1400);
    Biquad hiss = Biquad::bandpass(5000, 0.7);
    processLoop(s, [&](std::size_t i, float x) {
        const float rush = rush2.process(rush1.process(noise[i]));
        return x + static_cast<float>(swell.at(i)) * (0.55f * rush + 0.1f * hiss.process(noise[i]));
    });
    normalizePeak(s, -6.0);
    return s;
}

// Filing: four strokes per loop, back and forth; each stroke is grainy band-passed noise
// whose pitch rises on the push and falls on the pull.
inline Signal filing() {
    Random random(0xF11E);
    Signal s(samples(1.5));
    const Signal noise = noiseTable(s.size(), random);
    const Signal grainNoise = noiseTable(s.size(), random);
    const double stroke = s.size() / 4.0;
    Biquad band = Biquad::bandpass(3000, 1.2);
    Biquad rasp = Biquad::highpass(6000);
    Biquad grainSmooth = Biquad::lowpass(120);
    processLoop(s, [&](std::size_t i, float) {
        const double u = std::fmod(i, stroke) / stroke;  // 0..1 through a stroke
        const bool push = static_cast<int>(i / stroke) % 2 == 0;
        const double level = u < 0.88 ? std::pow(std::sin(std::numbers::pi * u / 0.88), 1.5) : 0.0;
        const double centre = push ? 2200 + 1800 * u : 3600 - 1400 * u;
        if (i % 32 == 0) band.setBandpass(centre, 1.2);
        const double grain = 0.35 + 6.0 * std::abs(grainSmooth.process(grainNoise[i]));
        const double v = (band.process(noise[i]) + 0.15 * rasp.process(noise[i])) * grain;
        return static_cast<float>(v * (0.08 + level));
    });
    normalizePeak(s, -6.0);
    return s;
}

// Buffing: a soft motor hum with a gentle tremolo and two swishes per loop.
inline Signal buffing() {
    Random random(0xB0FF);
    Signal s(samples(1.5));
    const std::size_t n = s.size();
    const double hum = snapToLoop(150, n);
    const double beat = snapToLoop(151.3, n);  // a second rotor, slightly off, beats gently
    const double tremolo = 4.0;                // cycles per loop
    const Signal noise = noiseTable(n, random);
    Biquad swishBand = Biquad::bandpass(1200, 0.9);
    Biquad humSmooth = Biquad::lowpass(900);
    processLoop(s, [&](std::size_t i, float) {
        const double t = i / kRate;
        const double phase = static_cast<double>(i) / n;
        const double motor = std::sin(kTwoPi * hum * t) + 0.4 * std::sin(kTwoPi * 2 * hum * t) +
                             0.15 * std::sin(kTwoPi * 3 * hum * t) + 0.5 * std::sin(kTwoPi * beat * t);
        const double wobble = 1 + 0.15 * std::sin(kTwoPi * tremolo * phase);
        const double swell = std::pow(std::sin(kTwoPi * phase), 2);  // two swells per loop
        if (i % 32 == 0) swishBand.setBandpass(900 + 1100 * swell, 0.9);
        const double swish = swishBand.process(noise[i]) * (0.15 + 1.1 * swell);
        return static_cast<float>(0.28 * humSmooth.process(static_cast<float>(motor * wobble)) + 0.6 * swish);
    });
    normalizePeak(s, -6.0);
    return s;
}

}  // namespace soundgen::textures
