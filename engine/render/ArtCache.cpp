#include "engine/render/ArtCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/SvgDocument.h"

namespace engine {

namespace {

bool sameScale(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(a, b); }
bool samePhase(double a, double b) { return std::abs(a - b) < 1.0 / 256; }

bool exactFor(const ArtRaster& r, const ArtCache::Placement& p) {
    return sameScale(r.scaleX(), p.scaleX) && sameScale(r.scaleY(), p.scaleY) && samePhase(r.phaseX(), p.phaseX) &&
           samePhase(r.phaseY(), p.phaseY);
}

bool samePlacement(const ArtCache::Placement& a, const ArtCache::Placement& b) {
    return sameScale(a.scaleX, b.scaleX) && sameScale(a.scaleY, b.scaleY) && samePhase(a.phaseX, b.phaseX) &&
           samePhase(a.phaseY, b.phaseY);
}

// How far a raster's scale is from the one wanted, as a ratio (0: the same).
double scaleDistance(const ArtRaster& r, const ArtCache::Placement& p) {
    return std::abs(std::log(r.scaleX() / p.scaleX)) + std::abs(std::log(r.scaleY() / p.scaleY));
}

}  // namespace

ArtCache::ArtCache(size_t maxPixels) : maxPixels_(maxPixels) {}

ArtCache& ArtCache::shared() {
    static ArtCache cache;
    return cache;
}

size_t ArtCache::ArtKeyHash::operator()(const ArtKey& k) const {
    size_t h = std::hash<uint64_t>()(k.document);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(k.element));
    mix(std::hash<double>()(k.shiftX));
    mix(std::hash<double>()(k.shiftY));
    return h;
}

void ArtCache::beginFrame(double nowMs) {
    ++frame_;
    nowMs_ = nowMs;
}

ArtCache::Art& ArtCache::artFor(ArtKey key) { return arts_[std::move(key)]; }

std::shared_ptr<const ArtRaster> ArtCache::raster(const SvgDocument& document, const std::string& element,
                                                  Point shift, const Rectangle& ink, const Placement& placement,
                                                  Use use) {
    if (!(placement.scaleX > 0 && placement.scaleY > 0) || !std::isfinite(placement.scaleX) ||
        !std::isfinite(placement.scaleY) || ink.isEmpty())
        return nullptr;
    ArtKey key{document.serial(), element, shift.x, shift.y};
    Art& art = artFor(key);
    const ArtKey* stored = &arts_.find(key)->first;
    MadeList::iterator nearest = lru_.end();
    double nearestDistance = 0;
    for (auto it : art.rasters) {
        if (exactFor(*it->raster, placement)) return this->use(it);
        double d = scaleDistance(*it->raster, placement);
        if (nearest == lru_.end() || d < nearestDistance) nearest = it, nearestDistance = d;
    }
    bool exact = use == Use::Exact || nearest == lru_.end() ||
                 (use == Use::Screen && heldOnScreen(art, placement)) ||
                 (use == Use::Hit && nearestDistance > 0.02);
    if (!exact) return this->use(nearest);
    return make(art, *stored, document, ink, placement);
}

bool ArtCache::heldOnScreen(Art& art, const Placement& placement) {
    if (art.frame != frame_) {
        art.seenBefore = art.frame == frame_ - 1 ? std::move(art.seenNow) : std::vector<Placement>{};
        art.seenNow.clear();
        art.frame = frame_;
    }
    auto same = [&placement](const Placement& p) { return samePlacement(p, placement); };
    if (std::none_of(art.seenNow.begin(), art.seenNow.end(), same)) art.seenNow.push_back(placement);
    return std::any_of(art.seenBefore.begin(), art.seenBefore.end(), same);
}

std::shared_ptr<const ArtRaster> ArtCache::make(Art& art, const ArtKey& key, const SvgDocument& document,
                                                const Rectangle& ink, const Placement& placement) {
    auto made = rasterise(document, key.element, {key.shiftX, key.shiftY}, ink, placement);
    if (!made) return nullptr;
    ++rasterisations_;
    lru_.push_front({made, nowMs_, &key});
    art.rasters.push_back(lru_.begin());
    pixels_ += made->pixels();
    trim();
    return made;
}

std::shared_ptr<const ArtRaster> ArtCache::use(MadeList::iterator made) {
    made->usedMs = nowMs_;
    lru_.splice(lru_.begin(), lru_, made);
    return made->raster;
}

std::shared_ptr<const ArtRaster> ArtCache::rasterise(const SvgDocument& document, const std::string& element,
                                                     Point shift, const Rectangle& ink, const Placement& p) {
    // One clear pixel around the art keeps resampled edges soft.
    double sx = p.scaleX, sy = p.scaleY;
    int x0 = int(std::floor(ink.x * sx + p.phaseX)) - 1, y0 = int(std::floor(ink.y * sy + p.phaseY)) - 1;
    int x1 = int(std::ceil(ink.right() * sx + p.phaseX)) + 1, y1 = int(std::ceil(ink.bottom() * sy + p.phaseY)) + 1;
    if (x1 - x0 > kMaxSide || y1 - y0 > kMaxSide) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, p.phaseX - x0, p.phaseY - y0);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, shift.x, shift.y);
    document.draw(cr, element);
    cairo_destroy(cr);
    return std::make_shared<const ArtRaster>(surface, sx, sy, x0, y0, p.phaseX, p.phaseY);
}

void ArtCache::trim() {
    // The newest raster always stays, and so does every raster shown within the last second:
    // dropping those would only make them again on the next frame.
    auto it = lru_.end();
    while (pixels_ > maxPixels_ && it != lru_.begin()) {
        --it;
        if (it == lru_.begin()) break;
        if (frame_ > 0 && nowMs_ - it->usedMs < kKeepMs) continue;
        it = drop(it);
    }
}

ArtCache::MadeList::iterator ArtCache::drop(MadeList::iterator made) {
    pixels_ -= made->raster->pixels();
    auto found = arts_.find(*made->art);
    if (found != arts_.end()) {
        auto& list = found->second.rasters;
        list.erase(std::remove(list.begin(), list.end(), made), list.end());
        if (list.empty() && found->second.seenNow.empty()) arts_.erase(found);
    }
    return lru_.erase(made);
}

size_t ArtCache::bytes() const {
    size_t total = 0;
    for (auto& m : lru_) total += m.raster->bytes();
    return total;
}

void ArtCache::setMaxPixels(size_t maxPixels) {
    maxPixels_ = maxPixels;
    trim();
}

void ArtCache::clear() {
    arts_.clear();
    lru_.clear();
    pixels_ = 0;
}

}  // namespace engine
