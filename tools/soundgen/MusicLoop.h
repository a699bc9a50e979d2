#pragma once

#include <array>
#include <string>
#include <vector>

#include "Biquad.h"
#include "Random.h"
#include "Reverb.h"
#include "Signal.h"
#include "Voices.h"

namespace soundgen {

// The background music: twelve bars of C major at 120 bpm (24 s), marimba melody over an
// electric-piano comp, a pad, a round bass and light percussion. Everything is rendered into a
// circular buffer and the reverb runs round it twice, so the end flows into the beginning.
class MusicLoop {
public:
    static constexpr double kBeat = 0.5;  // 120 bpm
    static constexpr int kBars = 12;

    Signal render() {
        loop_.assign(samples(kBars * 4 * kBeat), 0.0f);
        melody();
        harmony();
        percussion();
        addReverb();
        normalizePeak(loop_, -3.0);
        return std::move(loop_);
    }

private:
    struct Chord {
        std::string name;
        double beats;
    };
    struct Voicing {
        std::string name;
        std::array<int, 3> notes;
        int root;  // bass, E2..D#3
    };
    // A melody note: length in beats and MIDI pitch.
    struct Step {
        double beats;
        int midi;
    };

    static const Voicing& voicing(const std::string& name) {
        static const std::vector<Voicing> table{
            {"C", {60, 64, 67}, 48},  {"Am", {60, 64, 69}, 45}, {"F", {60, 65, 69}, 41},
            {"G", {59, 62, 67}, 43},  {"Dm", {62, 65, 69}, 50}, {"Em", {59, 64, 67}, 40},
        };
        for (const Voicing& v : table)
            if (v.name == name) return v;
        return table.front();
    }

    // I vi IV V | I vi ii V | IV V iii-vi ii-V, which leads back to the opening C.
    static std::vector<Chord> chords() {
        return {{"C", 4},  {"Am", 4}, {"F", 4},  {"G", 4},  {"C", 4},  {"Am", 4}, {"Dm", 4},
                {"G", 4},  {"F", 4},  {"G", 4},  {"Em", 2}, {"Am", 2}, {"Dm", 2}, {"G", 2}};
    }

    static std::vector<Step> tune() {
        return {
            {1, 72},   {1, 76},   {1, 79},   {0.5, 76}, {0.5, 79},             // C
            {1.5, 81}, {0.5, 79}, {1, 76},   {1, 72},                          // Am
            {1, 77},   {1, 81},   {1, 84},   {0.5, 81}, {0.5, 77},             // F
            {2, 79},   {1, 74},   {1, 71},                                     // G
            {0.5, 76}, {0.5, 79}, {1, 84},   {0.5, 83}, {0.5, 81}, {1, 79},    // C
            {1, 81},   {1, 76},   {1.5, 84}, {0.5, 83},                        // Am
            {1, 81},   {0.5, 77}, {0.5, 81}, {1, 86},   {1, 84},               // Dm
            {1.5, 83}, {0.5, 81}, {2, 79},                                     // G
            {0.5, 81}, {0.5, 79}, {1, 77},   {1, 81},   {1, 84},               // F
            {0.5, 83}, {0.5, 81}, {1, 79},   {1, 74},   {1, 79},               // G
            {1, 79},   {1, 76},   {1, 81},   {1, 84},                          // Em Am
            {1, 77},   {1, 81},   {0.5, 79}, {0.5, 77}, {0.5, 74}, {0.5, 71},  // Dm G
        };
    }

    void add(const Signal& note, double beat, double gain) {
        mixInto(loop_, note, samples(beat * kBeat), gain, true);
    }

    void melody() {
        double beat = 0;
        for (const Step& step : tune()) {
            const double hz = midiToHz(step.midi);
            const bool strong = std::fmod(beat, 2.0) == 0.0;
            add(voices::marimba(hz, step.beats * kBeat), beat, strong ? 0.5 : 0.42);
            // Second phrase: a glockenspiel an octave up makes the repeat sparkle.
            if (beat >= 16 && beat < 32) add(voices::bell(hz * 2, 0.8), beat, 0.07);
            beat += step.beats;
        }
    }

    void harmony() {
        double beat = 0;
        for (const Chord& chord : chords()) {
            const Voicing& v = voicing(chord.name);
            comp(v, beat, chord.beats);
            bassLine(v, beat, chord.beats);
            add(voices::pad({midiToHz(v.notes[0]), midiToHz(v.notes[1]), midiToHz(v.notes[2])}, chord.beats * kBeat),
                beat, 0.018);
            beat += chord.beats;
        }
    }

    // Syncopated stabs: on 1, the "and" of 2, on 3 and the "and" of 4.
    void comp(const Voicing& v, double start, double beats) {
        struct Hit { double at, length, gain; };
        static const Hit hits[] = {{0, 1, 0.12}, {1.5, 0.5, 0.09}, {2, 1, 0.11}, {3.5, 0.5, 0.09}};
        for (const Hit& h : hits) {
            if (h.at >= beats) continue;
            for (int note : v.notes) add(voices::electricPiano(midiToHz(note), h.length * kBeat), start + h.at, h.gain);
        }
    }

    // Root, fifth on the "and", root again, then the octave.
    void bassLine(const Voicing& v, double start, double beats) {
        struct Hit { double at, length; int interval; };
        static const Hit hits[] = {{0, 1.4, 0}, {1.5, 0.4, 7}, {2, 0.9, 0}, {3, 0.9, 12}};
        for (const Hit& h : hits)
            if (h.at < beats) add(voices::bass(midiToHz(v.root + h.interval), h.length * kBeat), start + h.at, 0.3);
    }

    void percussion() {
        Random random(0xB63);
        const Signal kick = voices::kick();
        const Signal tick = voices::tick();
        for (int beat = 0; beat < kBars * 4; ++beat) {
            add(kick, beat, beat % 2 == 0 ? 0.22 : 0.1);
            if (beat % 2 == 1) add(tick, beat, 0.08);
            add(voices::shaker(random), beat, 0.16);
            add(voices::shaker(random), beat + 0.5, 0.28);
        }
        // A little shaker roll in the last beat leads back to the top.
        for (double at : {47.25, 47.75}) add(voices::shaker(random), at, 0.18);
    }

    void addReverb() {
        Reverb reverb;
        Biquad soften = Biquad::lowpass(11000);
        processLoop(loop_, [&](std::size_t, float dry) { return soften.process(dry + 0.22f * reverb.process(dry)); });
    }

    Signal loop_;
};

}  // namespace soundgen
