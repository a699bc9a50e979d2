/*
 * Turns a buffer of float samples into a complete WAV file, computing the header sizes from the
 * sample count first so the output is written straight through with no seeking back.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Signal.h"

namespace soundgen {

// Writes mono 16-bit PCM WAV, 44100 Hz, byte by byte in little-endian order.
class WavWriter {
public:
    static void write(const std::string& path, const Signal& s) {
        std::ofstream out(path, std::ios::binary);
        if (!out) throw std::runtime_error("cannot write " + path);
        const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
        out << "RIFF";
        // The RIFF size leaves out its own 8-byte tag and size field: 44 header bytes minus 8
        // gives 36.
        u32(out, 36 + dataBytes);
        out << "WAVEfmt ";
        u32(out, 16);
        u16(out, 1);  // PCM
        u16(out, 1);  // mono
        u32(out, static_cast<std::uint32_t>(kRate));
        u32(out, static_cast<std::uint32_t>(kRate) * 2);
        u16(out, 2);
        u16(out, 16);
        out << "data";
        u32(out, dataBytes);
        for (float x : s) {
            // Clamping comes before the narrowing cast; otherwise 1.2 would scale to 39320 and
            // wrap to -26216, a loud click.
            const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
            u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
        }
        if (!out) throw std::runtime_error("failed writing " + path);
    }

private:
    static void u16(std::ofstream& out, std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
    }
    static void u32(std::ofstream& out, std::uint32_t v) {
        // Low half first, so 0x11223344 goes out as 44 33 22 11.
        u16(out, static_cast<std::uint16_t>(v & 0xffff));
        u16(out, static_cast<std::uint16_t>(v >> 16));
    }
};

}  // namespace soundgen
