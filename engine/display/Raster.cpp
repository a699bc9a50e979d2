/*
 * Keeps a picture in a Cairo image surface and converts between the unpremultiplied colours
 * callers use and the premultiplied ones in memory. Direct access to the pixels flushes the
 * surface first, and writes end in markDirty, which tells Cairo, takes a new version and logs the
 * box touched. changedSince reads that log back, so a redraw can be limited to what changed.
 */
#include "engine/display/Raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    // Adding 127 rounds to nearest: 100 at alpha 128 is 12927 / 255 = 50.
    auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (m((argb >> 16) & 0xFF) << 16) | (m((argb >> 8) & 0xFF) << 8) | m(argb & 0xFF);
}

uint64_t nextVersion() {
    // One counter for all rasters, so a version also identifies the raster it came from.
    static std::atomic<uint64_t> versions{0};
    return ++versions;
}

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    // At alpha 0 the colour is lost, so the pixel reads as 0.
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    // Undoes premultiply up to rounding: 50 at alpha 128 gives 12814 / 128 = 100. At low alpha
    // little survives: 200 at alpha 1 is stored as 1 and reads back as 255.
    auto u = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (u((p >> 16) & 0xFF) << 16) | (u((p >> 8) & 0xFF) << 8) | u(p & 0xFF);
}

}  // namespace

Raster::Raster(int width, int height, bool transparent, uint32_t fillColor)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)), version_(nextVersion()) {
    // A surface that cannot be made leaves an empty raster of size 0 x 0 that counts as disposed.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        width_ = height_ = 0;
        return;
    }
    if (!transparent_) fillColor |= 0xFF000000;
    // Cairo makes an image clear: filling it with clear again would only write every page of it.
    if (fillColor != 0) fillRect(rect(), fillColor);
}

Raster::~Raster() { dispose(); }

void Raster::dispose() {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    // The version moves on here as well, so a redraw notices that the pixels are gone.
    markDirty();
}

uint8_t* Raster::data() const { return surface_ ? cairo_image_surface_get_data(surface_) : nullptr; }
int Raster::stride() const { return surface_ ? cairo_image_surface_get_stride(surface_) : 0; }
void Raster::markDirty() const { markDirty(rect()); }

void Raster::markDirty(const Rectangle& box) const {
    if (surface_) cairo_surface_mark_dirty(surface_);
    version_ = nextVersion();
    // A ring: with 16 kept, the 17th change overwrites the first.
    changes_[changeCount_++ % kChangesKept] = {version_, box.intersection(rect())};
}

std::optional<Rectangle> Raster::changedSince(uint64_t version) const {
    if (version == version_) return Rectangle{};
    Rectangle changed;
    size_t kept = std::min(changeCount_, kChangesKept);
    for (size_t i = 0; i < kept; ++i) {
        // Goes from the newest change back. With changes 5, 8 and 9 logged, asking since 5 unites
        // the boxes of 9 and 8 and stops at 5, whose own box was already seen.
        const Change& c = changes_[(changeCount_ - 1 - i) % kChangesKept];
        if (c.version == version) return changed;
        if (c.version < version) return std::nullopt;  // a version of another raster, or a later one
        changed = changed.isEmpty() ? c.box : changed.united(c.box);
    }
    return std::nullopt;
}

uint32_t Raster::getPixel32(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    // The stride counts bytes, so it is applied before the cast to 32-bit pixels.
    auto row = reinterpret_cast<const uint32_t*>(data() + y * stride());
    return unpremultiply(row[x]);
}

void Raster::setPixel32(int x, int y, uint32_t argb) {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000;
    cairo_surface_flush(surface_);
    reinterpret_cast<uint32_t*>(data() + y * stride())[x] = premultiply(argb);
    markDirty({double(x), double(y), 1, 1});
}

void Raster::fillRect(const Rectangle& r, uint32_t argb) {
    if (!surface_) return;
    if (!transparent_) argb |= 0xFF000000;
    // Both edges round down, so rectangles sharing an edge neither overlap nor leave a gap: x =
    // 1.5 with width 2 covers columns 1 and 2.
    int x0 = std::clamp(int(std::floor(r.x)), 0, width_), y0 = std::clamp(int(std::floor(r.y)), 0, height_);
    int x1 = std::clamp(int(std::floor(r.right())), 0, width_), y1 = std::clamp(int(std::floor(r.bottom())), 0, height_);
    uint32_t p = premultiply(argb);
    cairo_surface_flush(surface_);
    for (int y = y0; y < y1; ++y) {
        auto row = reinterpret_cast<uint32_t*>(data() + y * stride());
        std::fill(row + x0, row + x1, p);
    }
    markDirty({double(x0), double(y0), double(x1 - x0), double(y1 - y0)});
}

void Raster::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform& color,
                  BlendMode blend, std::optional<Rectangle> clip) {
    if (!surface_) return;
    Renderer::drawInto(*this, source, matrix, color, blend, clip);
}

Rectangle Raster::getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor) const {
    if (!surface_) return {};
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    cairo_surface_flush(surface_);
    for (int y = 0; y < height_; ++y) {
        auto row = reinterpret_cast<const uint32_t*>(data() + y * stride());
        for (int x = 0; x < width_; ++x) {
            // The colour itself is not masked, so it must have no bits outside the mask; otherwise
            // no pixel equals it.
            bool match = ((unpremultiply(row[x]) & mask) == color) == findColor;
            if (!match) continue;
            minX = std::min(minX, x); maxX = std::max(maxX, x);
            minY = std::min(minY, y); maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {};
    // The last column and row are included: matches from x = 3 to 5 give a width of 3.
    return {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
}

}  // namespace engine
