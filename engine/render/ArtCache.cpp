#include "engine/render/ArtCache.h"

#include <cmath>
#include <functional>

#include "engine/render/SvgDocument.h"

namespace engine {

namespace {

// 64 buckets per doubling of the scale: neighbours differ by about 1.1 %.
long scaleBucket(double s) { return std::lround(std::log2(s) * 64); }

}  // namespace

ArtCache::ArtCache(size_t maxBytes) : maxBytes_(maxBytes) {}

ArtCache& ArtCache::shared() {
    static ArtCache cache;
    return cache;
}

size_t ArtCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.document);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(k.element));
    mix(std::hash<double>()(k.shiftX));
    mix(std::hash<double>()(k.shiftY));
    mix(std::hash<long>()(k.bucketX));
    mix(std::hash<long>()(k.bucketY));
    return h;
}

std::shared_ptr<const ArtRaster> ArtCache::raster(const SvgDocument& document, const std::string& element,
                                                  Point shift, const Rectangle& ink, double scaleX, double scaleY) {
    if (!(scaleX > 0 && scaleY > 0) || !std::isfinite(scaleX) || !std::isfinite(scaleY) || ink.isEmpty())
        return nullptr;
    Key key{document.serial(), element, shift.x, shift.y, scaleBucket(scaleX), scaleBucket(scaleY)};
    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second;
    }
    auto made = rasterise(document, element, shift, ink, scaleX, scaleY);
    if (!made) return nullptr;
    ++rasterisations_;
    lru_.emplace_front(std::move(key), made);
    index_.emplace(lru_.front().first, lru_.begin());
    bytes_ += made->bytes();
    trim();
    return made;
}

std::shared_ptr<const ArtRaster> ArtCache::rasterise(const SvgDocument& document, const std::string& element,
                                                     Point shift, const Rectangle& ink, double sx, double sy) {
    // One clear pixel around the art keeps resampled edges soft.
    int x0 = int(std::floor(ink.x * sx)) - 1, y0 = int(std::floor(ink.y * sy)) - 1;
    int x1 = int(std::ceil(ink.right() * sx)) + 1, y1 = int(std::ceil(ink.bottom() * sy)) + 1;
    if (x1 - x0 > kMaxSide || y1 - y0 > kMaxSide) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -x0, -y0);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, shift.x, shift.y);
    document.draw(cr, element);
    cairo_destroy(cr);
    return std::make_shared<const ArtRaster>(surface, sx, sy, x0, y0);
}

void ArtCache::trim() {
    // The newest raster always stays, even when it alone is over the budget.
    while (bytes_ > maxBytes_ && lru_.size() > 1) {
        auto& last = lru_.back();
        bytes_ -= last.second->bytes();
        index_.erase(last.first);
        lru_.pop_back();
    }
}

void ArtCache::setMaxBytes(size_t maxBytes) {
    maxBytes_ = maxBytes;
    trim();
}

void ArtCache::clear() {
    index_.clear();
    lru_.clear();
    bytes_ = 0;
}

}  // namespace engine
