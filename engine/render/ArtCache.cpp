#include "engine/render/ArtCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/SvgDocument.h"
#include "engine/util/LateRelease.h"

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

struct ArtCache::Warmed {
    std::shared_ptr<const SvgDocument> document;  // keeps the serial in the key alive
    ArtKey key;
    std::shared_ptr<const ArtRaster> raster;
    int hold = 0;
};

ArtCache::ArtCache(size_t maxPixels) : lateRelease_(std::make_unique<LateRelease>()), maxPixels_(maxPixels) {}

ArtCache::~ArtCache() { stopWarming(); }

void ArtCache::stopWarming() {
    {
        std::lock_guard lock(jobsMutex_);
        stopWarming_ = true;
        jobs_.clear();
    }
    jobsChanged_.notify_all();
    if (worker_.joinable()) worker_.join();
    stopWarming_ = false;
}

void ArtCache::post(std::function<void()> job, bool urgent) {
    {
        std::lock_guard lock(jobsMutex_);
        if (urgent) jobs_.push_front(std::move(job));
        else jobs_.push_back(std::move(job));
        // Under the lock: a job that posts more jobs runs on the worker, and only one may start it.
        if (!worker_.joinable()) worker_ = std::thread([this] { runJobs(); });
    }
    jobsChanged_.notify_all();
}

void ArtCache::runJobs() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(jobsMutex_);
            jobsChanged_.wait(lock, [this] { return stopWarming_ || !jobs_.empty(); });
            if (stopWarming_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        job();
        {
            std::lock_guard lock(jobsMutex_);
            busy_ = false;
        }
        jobsChanged_.notify_all();
    }
}

void ArtCache::warm(std::vector<WarmPiece> pieces, double minPixels, double scale, WarmFor target) {
    if (target == WarmFor::Screen) scale *= screenScale_.load();
    post([this, pieces = std::move(pieces), scale, minPixels] {
        warmPieces(pieces, scale, minPixels);
    });
}

int ArtCache::keep(std::vector<WarmPiece> pieces, double scale) {
    int id = newHold();
    scale *= screenScale_.load();
    post([this, pieces = std::move(pieces), scale, id] { warmPieces(pieces, scale, 0, id); });
    return id;
}

void ArtCache::finishWarming() {
    {
        std::unique_lock lock(jobsMutex_);
        jobsChanged_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }
    takeWarmed();
}

void ArtCache::hand(Warmed made) {
    std::lock_guard lock(warmedMutex_);
    warmed_.push_back(std::move(made));
    warmedWaiting_ = true;
}

void ArtCache::warmPieces(const std::vector<WarmPiece>& pieces, double scale, double minPixels, int hold) {
    // Measured first, then made biggest first: the backgrounds cost the most and every screen has one.
    struct Measured {
        std::shared_ptr<const SvgDocument> document;
        std::string element;
        Point shift;
        Rectangle ink;
        double scale;
        double pixels() const { return ink.width * ink.height * scale * scale; }
    };
    std::vector<Measured> todo;
    for (const WarmPiece& piece : pieces) {
        if (stopWarming_) return;
        auto document = SvgDocument::loadAhead(piece.path);
        auto geometry = document ? document->geometryAhead(piece.element) : std::nullopt;
        if (!geometry || geometry->ink.isEmpty()) continue;
        Rectangle ink = geometry->ink;
        Point shift;
        if (piece.fromTopLeft && !piece.element.empty()) shift = {-ink.x, -ink.y};
        ink.x += shift.x;
        ink.y += shift.y;
        Measured m{document, piece.element, shift, ink, scale * piece.scale};
        if (m.scale > 0 && std::isfinite(m.scale) && m.pixels() >= minPixels) todo.push_back(std::move(m));
    }
    std::stable_sort(todo.begin(), todo.end(), [](const Measured& a, const Measured& b) { return a.pixels() > b.pixels(); });
    // One job a piece, so that a raster the screen waits for goes ahead of the rest.
    for (Measured& m : todo)
        post([this, m = std::move(m), hold] {
            if (hold && !holding(hold)) return;
            if (madeAlready({m.document->serial(), m.element, m.shift.x, m.shift.y, m.scale}, hold)) return;  // the cache holds it
            if (auto raster = rasteriseOnWorker(*m.document, m.element, m.shift, m.ink, {m.scale, m.scale}))
                hand({m.document, {m.document->serial(), m.element, m.shift.x, m.shift.y}, std::move(raster), hold});
        });
}

int ArtCache::hold(std::vector<Ahead> pieces) {
    int id = newHold();
    for (Ahead& piece : pieces) {
        if (!piece.document || piece.ink.isEmpty()) continue;
        auto found = arts_.find({piece.document->serial(), piece.element, piece.shift.x, piece.shift.y});
        if (found != arts_.end()) {
            auto& made = found->second.rasters;
            auto exact = std::find_if(made.begin(), made.end(),
                                      [&piece](auto m) { return exactFor(*m->raster, piece.placement); });
            if (exact != made.end()) {
                (*exact)->hold = id;
                continue;
            }
        }
        post([this, id, piece = std::move(piece)] {
            if (!holding(id)) return;
            if (auto raster = rasteriseOnWorker(*piece.document, piece.element, piece.shift, piece.ink, piece.placement))
                hand({piece.document, {piece.document->serial(), piece.element, piece.shift.x, piece.shift.y},
                      std::move(raster), id});
        });
    }
    return id;
}

int ArtCache::newHold() {
    int id = ++lastHold_;
    std::lock_guard lock(warmedMutex_);
    holds_.push_back(id);
    return id;
}

bool ArtCache::holding(int hold) {
    std::lock_guard lock(warmedMutex_);
    return std::find(holds_.begin(), holds_.end(), hold) != holds_.end();
}

void ArtCache::release(int hold) {
    {
        std::lock_guard lock(warmedMutex_);
        std::erase(holds_, hold);
    }
    for (Made& made : lru_)
        if (made.hold == hold) made.hold = 0;
    trim();
}

size_t ArtCache::heldPixels() const {
    size_t total = 0;
    for (const Made& made : lru_)
        if (made.hold) total += made.raster->pixels();
    return total;
}

size_t ArtCache::heldPixels(int hold) const {
    size_t total = 0;
    for (const Made& made : lru_)
        if (made.hold == hold) total += made.raster->pixels();
    return total;
}

void ArtCache::takeWarmed() {
    if (!warmedWaiting_) return;
    std::vector<Warmed> taken;
    std::vector<WantedAgain> again;
    {
        std::lock_guard lock(warmedMutex_);
        taken.swap(warmed_);
        again.swap(wantedAgain_);
        warmedWaiting_ = false;
    }
    touchWantedAgain(std::move(again));
    for (Warmed& w : taken) {
        auto [it, fresh] = arts_.try_emplace(w.key);
        Art& art = it->second;
        Placement p{w.raster->scaleX(), w.raster->scaleY(), w.raster->phaseX(), w.raster->phaseY()};
        std::erase_if(art.coming, [&p](const Placement& c) { return samePlacement(c, p); });
        int hold = w.hold && holding(w.hold) ? w.hold : 0;
        auto same = std::find_if(art.rasters.begin(), art.rasters.end(),
                                 [&p](auto made) { return exactFor(*made->raster, p); });
        if (same != art.rasters.end()) {
            if (hold) (*same)->hold = hold;
            continue;
        }
        // Taken in as just used, not yet drawn: art made for the screen coming is kept over the one left.
        lru_.push_front({std::move(w.raster), nowMs_, &it->first, hold, false});
        listMade(it->first, *lru_.front().raster, true);
        art.rasters.push_back(lru_.begin());
        pixels_ += lru_.front().raster->pixels();
    }
    trim();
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
    madeThisFrame_ = 0;
    takeWarmed();
}

std::shared_ptr<const ArtRaster> ArtCache::raster(const SvgDocument& document, std::shared_ptr<const SvgDocument> shared,
                                                  const std::string& element, Point shift, const Rectangle& ink,
                                                  const Placement& placement, Use use) {
    if (!(placement.scaleX > 0 && placement.scaleY > 0) || !std::isfinite(placement.scaleX) ||
        !std::isfinite(placement.scaleY) || ink.isEmpty())
        return nullptr;
    takeWarmed();
    // One look-up a frame for each piece of art drawn.
    auto entry = arts_.try_emplace(ArtKey{document.serial(), element, shift.x, shift.y}).first;
    Art& art = entry->second;
    const ArtKey* stored = &entry->first;
    MadeList::iterator nearest = lru_.end();
    double nearestDistance = 0;
    for (auto it : art.rasters) {
        if (exactFor(*it->raster, placement)) return this->use(it);
        double d = scaleDistance(*it->raster, placement);
        if (nearest == lru_.end() || d < nearestDistance) nearest = it, nearestDistance = d;
    }
    bool screen = use == Use::Screen || use == Use::Live;
    bool exact = use == Use::Exact || nearest == lru_.end() || (screen && heldOnScreen(art, placement)) ||
                 (use == Use::Hit && nearestDistance > 0.02);
    if (!exact) return this->use(nearest);
    // A big raster for the screen is made on the worker while the nearest one serves, and so is
    // a small one whose nearest is at about its scale (made ahead at the screen's scale, it is
    // only shifted by a part of a pixel meanwhile), or whose document the worker is drawing now
    // (a document draws one thing at a time: the frame would wait for the worker's raster), or
    // one asked for after the frame made its share. A running screen draws big art seen for the
    // first time from its vector meanwhile: only the part on screen is drawn (a curtain coming in
    // shows a strip of itself).
    bool big = ink.width * ink.height * placement.scaleX * placement.scaleY >= kWarmMinPixels;
    bool busy = workerDocument_.load() == document.serial();
    bool spent = madeThisFrame_ >= kMakesPerFrame;
    bool serves = nearest != lru_.end() && (big || busy || spent || nearestDistance <= kNearScale);
    if (screen && shared && (serves || (use == Use::Live && nearest == lru_.end() && big))) {
        makeOnWorker(art, shared, *stored, ink, placement);
        return nearest == lru_.end() ? nullptr : this->use(nearest);
    }
    if (screen) ++madeThisFrame_;
    return make(art, *stored, document, ink, placement);
}

void ArtCache::makeOnWorker(Art& art, const std::shared_ptr<const SvgDocument>& shared, const ArtKey& key,
                            const Rectangle& ink, const Placement& placement) {
    auto same = [&placement](const Placement& c) { return samePlacement(c, placement); };
    if (std::any_of(art.coming.begin(), art.coming.end(), same)) return;
    art.coming.push_back(placement);
    // Ahead of the art being made for screens to come: this one is on screen now.
    post([this, shared, key, ink, placement] {
        if (auto made = rasteriseOnWorker(*shared, key.element, {key.shiftX, key.shiftY}, ink, placement))
            hand({shared, key, std::move(made)});
    }, true);
}

std::optional<bool> ArtCache::coversNear(const SvgDocument& document, const std::string& element, Point shift,
                                         const Placement& placement, Point art) {
    auto found = arts_.find({document.serial(), element, shift.x, shift.y});
    if (found == arts_.end()) return std::nullopt;
    for (auto made : found->second.rasters) {
        const ArtRaster& r = *made->raster;
        // The exact raster's pixel at the point lies within this many of the raster's pixels
        // around it, when the scales are within a factor of four.
        double ratio = std::max(r.scaleX() / placement.scaleX, r.scaleY() / placement.scaleY);
        if (ratio > 4 || std::min(r.scaleX() / placement.scaleX, r.scaleY() / placement.scaleY) < 0.25) continue;
        int least, greatest;
        r.alphaRange(art, int(std::ceil(ratio)) + 1, least, greatest);
        // A fill's inside keeps its alpha at any scale; one level above clear leaves room for the
        // rounding of a soft alpha ramp.
        if (least == 255 || (least == greatest && least >= 2)) return true;
        if (greatest == 0) return false;
    }
    return std::nullopt;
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
    listMade(key, *made, true);
    art.rasters.push_back(lru_.begin());
    pixels_ += made->pixels();
    trim();
    return made;
}

std::shared_ptr<const ArtRaster> ArtCache::use(MadeList::iterator made) {
    made->usedMs = nowMs_;
    made->drawn = true;
    lru_.splice(lru_.begin(), lru_, made);
    return made->raster;
}

std::shared_ptr<const ArtRaster> ArtCache::rasteriseOnWorker(const SvgDocument& document, const std::string& element,
                                                             Point shift, const Rectangle& ink, const Placement& p) {
    workerDocument_ = document.serial();
    auto made = rasterise(document, element, shift, ink, p, true);
    workerDocument_ = 0;
    if (made) ++madeAhead_;
    return made;
}

std::shared_ptr<const ArtRaster> ArtCache::rasterise(const SvgDocument& document, const std::string& element,
                                                     Point shift, const Rectangle& ink, const Placement& p, bool ahead) {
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
    if (ahead && double(x1 - x0) * double(y1 - y0) >= kOwnParsePixels) document.drawAhead(cr, element);
    else document.draw(cr, element);
    cairo_destroy(cr);
    return std::make_shared<const ArtRaster>(surface, sx, sy, x0, y0, p.phaseX, p.phaseY);
}

void ArtCache::trim() {
    // Art made ahead for a screen still to come goes only when the art already drawn is not
    // enough: dropping it first would make it again on that screen's first frame. Of that art,
    // what a frame can make cheaply goes before what it cannot (a background over a swatch).
    trimPass([](const Made& m) { return m.drawn; });
    trimPass([](const Made& m) { return double(m.raster->pixels()) < kWarmMinPixels; });
    trimPass([](const Made&) { return true; });
}

void ArtCache::trimPass(const std::function<bool(const Made&)>& droppable) {
    // The newest raster always stays, and so does every raster shown within the last second:
    // dropping those would only make them again on the next frame.
    auto it = lru_.end();
    // The budget is a stage-sized screen's worth: a bigger window draws the same art in more pixels.
    double screen = std::max(1.0, screenScale_.load());
    auto budget = size_t(double(maxPixels_) * screen * screen);
    while (pixels_ > budget && it != lru_.begin()) {
        --it;
        if (it == lru_.begin()) break;
        if (it->hold || (frame_ > 0 && nowMs_ - it->usedMs < kKeepMs) || !droppable(*it)) continue;
        it = drop(it);
    }
}

ArtCache::MadeList::iterator ArtCache::drop(MadeList::iterator made) {
    pixels_ -= made->raster->pixels();
    listMade(*made->art, *made->raster, false);
    lateRelease_->later(std::move(made->raster));
    auto found = arts_.find(*made->art);
    if (found != arts_.end()) {
        auto& list = found->second.rasters;
        list.erase(std::remove(list.begin(), list.end(), made), list.end());
        if (list.empty() && found->second.seenNow.empty()) arts_.erase(found);
    }
    return lru_.erase(made);
}

std::optional<ArtCache::WarmKey> ArtCache::warmKeyOf(const ArtKey& key, const ArtRaster& raster) {
    if (raster.scaleX() != raster.scaleY() || raster.phaseX() != 0 || raster.phaseY() != 0) return std::nullopt;
    return WarmKey{key.document, key.element, key.shiftX, key.shiftY, raster.scaleX()};
}

void ArtCache::listMade(const ArtKey& key, const ArtRaster& raster, bool made) {
    auto even = warmKeyOf(key, raster);
    if (!even) return;
    std::lock_guard lock(warmedMutex_);
    if (made) madeEven_.insert(*even);
    else madeEven_.erase(*even);
}

bool ArtCache::madeAlready(const WarmKey& key, int hold) {
    std::lock_guard lock(warmedMutex_);
    if (!madeEven_.count(key)) return false;
    // Asked for again by a screen to come (or to be kept): the game thread takes it as just used.
    wantedAgain_.push_back({key, hold});
    warmedWaiting_ = true;
    return true;
}

void ArtCache::touchWantedAgain(std::vector<WantedAgain> again) {
    for (const auto& [k, hold] : again) {
        auto found = arts_.find({std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)});
        if (found == arts_.end()) continue;
        for (auto made : found->second.rasters)
            if (warmKeyOf(*made->art, *made->raster) == k) {
                made->usedMs = nowMs_;
                if (hold && holding(hold)) made->hold = hold;
                lru_.splice(lru_.begin(), lru_, made);
            }
    }
}

size_t ArtCache::bytes() const {
    size_t total = 0;
    for (auto& m : lru_) total += m.raster->bytes();
    return total;
}

void ArtCache::releaseLater(std::shared_ptr<const void> pixels) { lateRelease_->later(std::move(pixels)); }

void ArtCache::setMaxPixels(size_t maxPixels) {
    maxPixels_ = maxPixels;
    trim();
}

void ArtCache::clear() {
    stopWarming();
    warmed_.clear();
    warmedWaiting_ = false;
    {
        std::lock_guard lock(warmedMutex_);
        holds_.clear();
        madeEven_.clear();
        wantedAgain_.clear();
    }
    arts_.clear();
    lru_.clear();
    pixels_ = 0;
}

}  // namespace engine
