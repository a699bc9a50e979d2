#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/display/BlendMode.h"
#include "engine/geom/ColorTransform.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Rectangle.h"

namespace engine {

class DisplayObject;

// A 32-bit ARGB picture (premultiplied in memory, as Cairo keeps it). Pixel values passed in and out
// are unpremultiplied 0xAARRGGBB. A non-transparent raster keeps every pixel opaque.
class Raster {
public:
    Raster(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool disposed() const { return surface_ == nullptr; }

    // Out-of-range reads give 0; out-of-range writes are ignored.
    uint32_t getPixel32(int x, int y) const;
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);

    // Draws a display tree with `matrix` as its whole transform (its own position is ignored), the
    // colour transform over everything, and the blend mode against what the raster holds.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform& color = {},
              BlendMode blend = BlendMode::Normal, std::optional<Rectangle> clip = std::nullopt);

    // The smallest rectangle holding every pixel p with (p & mask) == color (findColor true), or
    // with (p & mask) != color (findColor false). Empty when there is none.
    Rectangle getColorBoundsRect(uint32_t mask, uint32_t color, bool findColor = true) const;

    // Frees the pixels; the raster reads as empty afterwards.
    void dispose();

    // Premultiplied access for renderers and codecs.
    cairo_surface_t* surface() const { return surface_; }
    uint8_t* data() const;
    int stride() const;
    // Call after writing through data(): of the whole raster, or of the pixels in `box` only.
    void markDirty() const;
    void markDirty(const Rectangle& box) const;
    // A number that changes whenever the pixels do (no two rasters share one), so a redraw can
    // tell what changed.
    uint64_t version() const { return version_; }
    // The pixels changed since `version` of this raster (empty when none), or none when that is
    // too many changes ago to tell (then take the whole raster).
    std::optional<Rectangle> changedSince(uint64_t version) const;

private:
    int width_;
    int height_;
    bool transparent_;
    // The last changes: the version each made and the pixels it touched.
    struct Change {
        uint64_t version;
        Rectangle box;
    };
    static constexpr size_t kChangesKept = 16;

    cairo_surface_t* surface_;
    mutable uint64_t version_ = 0;
    mutable std::array<Change, kChangesKept> changes_{};
    mutable size_t changeCount_ = 0;
};

}  // namespace engine
