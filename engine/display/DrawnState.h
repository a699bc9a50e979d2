#pragma once

#include <cstdint>
#include <memory>

#include "engine/geom/Rectangle.h"

namespace engine {

class Raster;

// What an object's own content paints, apart from where it is placed: two equal states drawn with
// the same device matrix give the same pixels. `source` is the picture drawn, if any, held so that
// a new picture can never pass for the old one at the same address.
struct DrawnState {
    uint64_t hash = 0;
    std::shared_ptr<const void> source;
    // Where on the device its pixels can land when that reaches past its content bounds (a
    // picture resampled from a much smaller one spreads its edge), empty otherwise.
    Rectangle reach;
    // Pixels shown as they are, at this version, so that a change of some of them redraws only
    // those (not part of the hash).
    const Raster* pixels = nullptr;
    uint64_t pixelsVersion = 0;

    bool operator==(const DrawnState& o) const {
        return hash == o.hash && source == o.source && reach == o.reach && pixels == o.pixels &&
               pixelsVersion == o.pixelsVersion;
    }
};

// Folds values into a hash (FNV-1a over their bytes); doubles by their bits.
class HashMix {
public:
    template <class T>
    HashMix& add(const T& value) {
        auto bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
        return *this;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace engine
