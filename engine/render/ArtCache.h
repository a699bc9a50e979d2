#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/ArtRaster.h"

namespace engine {

class SvgDocument;

// Rasterised SVG art, one raster per (document, element, placement, scale), reused until the
// least recently used rasters are dropped to stay under a byte budget. Scales within about 1 %
// share a raster (made at the first scale asked), so a slow scale tween does not rasterise on
// every frame while art shown at a fixed scale stays pixel-exact.
class ArtCache {
public:
    static constexpr size_t kDefaultBudget = size_t(64) << 20;
    // Rasters larger than this on a side are not cached; such art is drawn from the vector.
    static constexpr int kMaxSide = 4096;

    explicit ArtCache(size_t maxBytes = kDefaultBudget);
    static ArtCache& shared();

    // The element (whole document for "") moved by `shift` into art units, whose painted bounds in
    // art units are `ink`, rasterised at the given scale of art units to pixels. Null when there
    // is nothing to show or the raster would be too large.
    std::shared_ptr<const ArtRaster> raster(const SvgDocument& document, const std::string& element, Point shift,
                                            const Rectangle& ink, double scaleX, double scaleY);

    // How many rasters were made since the cache was created (each miss makes one).
    size_t rasterisations() const { return rasterisations_; }
    size_t bytes() const { return bytes_; }
    size_t size() const { return lru_.size(); }
    size_t maxBytes() const { return maxBytes_; }
    void setMaxBytes(size_t maxBytes);
    void clear();

private:
    struct Key {
        uint64_t document;
        std::string element;
        double shiftX, shiftY;
        long bucketX, bucketY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    using Entry = std::pair<Key, std::shared_ptr<const ArtRaster>>;

    static std::shared_ptr<const ArtRaster> rasterise(const SvgDocument& document, const std::string& element,
                                                      Point shift, const Rectangle& ink, double scaleX, double scaleY);
    void trim();

    size_t maxBytes_;
    size_t bytes_ = 0;
    size_t rasterisations_ = 0;
    std::list<Entry> lru_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace engine
