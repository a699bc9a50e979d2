/*
 * Runs glow, shadow, blur and colour-matrix filters over a surface's premultiplied pixels, each
 * working on the result of the one before. Glows and shadows share one path: the alpha plane is
 * shifted, blurred, strengthened, tinted and combined with the object. The surface never grows
 * here, so its box must already include margin() around the object or the spread is cut off at the
 * edge. margin() and the painting code therefore have to agree on radii, passes and offsets.
 */
#include "engine/render/FilterPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <variant>

#include "engine/render/BoxBlur.h"
#include "engine/render/Premultiplied.h"

namespace engine {

namespace {

struct Offset {
    int dx, dy;
};

// Rounds to whole device pixels: distance 4 at 45 degrees and scale 2 gives 5.66, so 6 on both
// axes. halo() rounds the same product, which keeps margin() in step with what is painted.
Offset shadowOffset(double distance, double angleDeg, double scale) {
    double r = angleDeg * std::numbers::pi / 180;
    return {int(std::lround(distance * std::cos(r) * scale)), int(std::lround(distance * std::sin(r) * scale))};
}

// The alpha plane of the surface moved by (dx, dy); what moves in from outside is `outside`.
std::vector<uint8_t> movedAlpha(const DeviceSurface& s, Offset o, bool inverted) {
    int w = s.box().width, h = s.box().height;
    uint8_t outside = inverted ? 255 : 0;
    std::vector<uint8_t> plane(size_t(w) * h, outside);
    for (int y = 0; y < h; ++y) {
        // Each pixel pulls from where it came from; rows and columns with no source inside the
        // surface keep the fill value.
        int sy = y - o.dy;
        if (sy < 0 || sy >= h) continue;
        const uint32_t* src = s.row(sy);
        for (int x = 0; x < w; ++x) {
            int sx = x - o.dx;
            if (sx < 0 || sx >= w) continue;
            uint8_t a = uint8_t(src[sx] >> 24);
            plane[size_t(y) * w + x] = inverted ? uint8_t(255 - a) : a;
        }
    }
    return plane;
}

}  // namespace

// A quality of 0 or less still gives one pass.
int FilterPainter::passes(int quality) { return std::clamp(quality, 1, 15); }

// The cap applies before scaling and the result is truncated: at scale 1.5 a blur of 10 gives 7.5,
// so radius 7, and at scale 1 a blur of 1 gives radius 0.
std::pair<int, int> FilterPainter::radii(double blurX, double blurY) const {
    // A blur of n pixels is a box n pixels wide: half of it on each side. Blurs stop at 255 pixels
    // as in Flash.
    auto r = [this](double b) { return b > 0 ? int(std::min(b, 255.0) * scale_ / 2) : 0; };
    return {r(blurX), r(blurY)};
}

std::pair<int, int> FilterPainter::margin(const Filter& filter) const {
    return std::visit(
        [this](const auto& f) -> std::pair<int, int> {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, ColorMatrixFilter>) {
                return {0, 0};
            } else {
                // BlurFilter has no inner flag, hence the compile-time test. Inner halos stay
                // within the object's own alpha and need no room.
                if constexpr (!std::is_same_v<F, BlurFilter>)
                    if (f.inner) return {0, 0};
                auto [rx, ry] = radii(f.blurX, f.blurY);
                int n = passes(f.quality);
                Offset o{0, 0};
                if constexpr (std::is_same_v<F, DropShadowFilter>) o = shadowOffset(f.distance, f.angle, scale_);
                // Each pass can reach one more radius: radius 4 with 3 passes and a shift of -3
                // needs 4 * 3 + 3 = 15 pixels. The shift is counted on both sides, though the
                // shadow falls to one.
                return {rx * n + std::abs(o.dx), ry * n + std::abs(o.dy)};
            }
        },
        filter);
}

std::pair<int, int> FilterPainter::margin(const FilterList& filters) const {
    std::pair<int, int> total{0, 0};
    // Margins add up because a later filter spreads what an earlier one has already spread: a blur
    // reaching 12 and then a glow reaching 5 need 17.
    for (auto& f : filters) {
        auto [x, y] = margin(f);
        total.first += x;
        total.second += y;
    }
    return total;
}

void FilterPainter::apply(const FilterList& filters, DeviceSurface& surface) const {
    for (auto& filter : filters) {
        if (auto* g = std::get_if<GlowFilter>(&filter))
            halo({g->color, g->alpha, g->blurX, g->blurY, g->strength, g->quality, g->inner, g->knockout, false, 0, 0},
                 surface);
        else if (auto* d = std::get_if<DropShadowFilter>(&filter)) {
            // The offset stays in stage pixels here; halo() applies the scale.
            double r = d->angle * std::numbers::pi / 180;
            halo({d->color, d->alpha, d->blurX, d->blurY, d->strength, d->quality, d->inner, d->knockout,
                  d->hideObject, d->distance * std::cos(r), d->distance * std::sin(r)},
                 surface);
        } else if (auto* b = std::get_if<BlurFilter>(&filter))
            blur(*b, surface);
        else if (auto* m = std::get_if<ColorMatrixFilter>(&filter))
            colorMatrix(*m, surface);
    }
}

void FilterPainter::halo(const Halo& h, DeviceSurface& s) const {
    int w = s.box().width, ht = s.box().height;
    Offset o{int(std::lround(h.dx * scale_)), int(std::lround(h.dy * scale_))};
    // Outer: the object's alpha spread outwards. Inner: the alpha of what is outside the object,
    // spread inwards.
    std::vector<uint8_t> plane = movedAlpha(s, o, h.inner);
    auto [rx, ry] = radii(h.blurX, h.blurY);
    // The last argument matches the fill used by movedAlpha(), so the area beyond the surface
    // counts as outside the object for inner halos too.
    BoxBlur(rx, ry, passes(h.quality)).apply(plane, w, ht, h.inner ? 255 : 0);

    uint32_t rgb[3] = {(h.color >> 16) & 0xFF, (h.color >> 8) & 0xFF, h.color & 0xFF};
    // Strength may exceed 1, but alpha may not: strength 3 at alpha 0.5 gives a gain of 1.5.
    double gain = std::max(0.0, h.strength) * std::clamp(h.alpha, 0.0, 1.0);
    // The halo colour at alpha `a`, premultiplied.
    auto colour = [&rgb](uint32_t a) {
        return (a << 24) | (Premultiplied::scale(rgb[0], a) << 16) | (Premultiplied::scale(rgb[1], a) << 8) |
               Premultiplied::scale(rgb[2], a);
    };
    // Per channel: a + b * keep / 255.
    auto over = [](uint32_t a, uint32_t b, uint32_t keep) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t c = ((a >> shift) & 0xFF) + Premultiplied::scale((b >> shift) & 0xFF, keep);
            // The cap stops a rounded-up sum from carrying into the next channel.
            out |= std::min<uint32_t>(c, 255) << shift;
        }
        return out;
    };
    uint8_t strengthened[256];
    // One table entry per blurred alpha value, saturating at 255: with a gain of 1.5, 100 becomes
    // 150 and 200 becomes 255.
    for (int v = 0; v < 256; ++v) strengthened[v] = uint8_t(std::min(255.0, std::round(v * gain)));
    for (int y = 0; y < ht; ++y) {
        uint32_t* p = s.row(y);
        for (int x = 0; x < w; ++x) {
            uint32_t src = p[x], sa = src >> 24;
            uint32_t ga = strengthened[plane[size_t(y) * w + x]];
            if (h.inner) {
                // Inner halos lie over the object, inside its alpha (atop).
                uint32_t inside = colour(Premultiplied::scale(ga, sa));
                // Keeping 255 - ga of the object leaves its alpha as it was: with sa 128 and ga
                // 128 the halo adds 64 and the object keeps 64, again 128.
                p[x] = h.knockout || h.hideObject ? inside : over(inside, src, 255 - ga);
            } else if (h.knockout) {
                p[x] = colour(Premultiplied::scale(ga, 255 - sa));  // only outside the object
            } else {
                // Outer halos lie beneath the object.
                p[x] = h.hideObject ? colour(ga) : over(src, colour(ga), 255 - sa);
            }
        }
    }
    s.pixelsChanged();
}

void FilterPainter::blur(const BlurFilter& f, DeviceSurface& s) const {
    auto [rx, ry] = radii(f.blurX, f.blurY);
    // A zero radius on one axis alone still leaves the other to blur.
    if (rx == 0 && ry == 0) return;
    int w = s.box().width, h = s.box().height;
    BoxBlur box(rx, ry, passes(f.quality));
    // Premultiplied channels blur independently and stay premultiplied.
    for (int shift = 0; shift < 32; shift += 8) {
        std::vector<uint8_t> plane(size_t(w) * h);
        for (int y = 0; y < h; ++y) {
            const uint32_t* p = s.row(y);
            for (int x = 0; x < w; ++x) plane[size_t(y) * w + x] = uint8_t(p[x] >> shift);
        }
        box.apply(plane, w, h);
        for (int y = 0; y < h; ++y) {
            uint32_t* p = s.row(y);
            for (int x = 0; x < w; ++x)
                p[x] = (p[x] & ~(0xFFu << shift)) | (uint32_t(plane[size_t(y) * w + x]) << shift);
        }
    }
    s.pixelsChanged();
}

void FilterPainter::colorMatrix(const ColorMatrixFilter& f, DeviceSurface& s) {
    const auto& m = f.matrix;
    for (int y = 0; y < s.box().height; ++y) {
        uint32_t* p = s.row(y);
        for (int x = 0; x < s.box().width; ++x) {
            if ((p[x] >> 24) == 0) continue;  // as colour transforms: unpainted pixels stay clear
            uint32_t argb = Premultiplied::toArgb(p[x]);
            double in[4] = {double((argb >> 16) & 0xFF), double((argb >> 8) & 0xFF), double(argb & 0xFF),
                            double(argb >> 24)};
            uint32_t out[4];
            // Each output channel is a row of five: weights for red, green, blue and alpha, then
            // an offset in 0..255 units. A row of 0.5, 0, 0, 0, 20 turns red 100 into 70.
            for (int r = 0; r < 4; ++r) {
                double v = m[r * 5] * in[0] + m[r * 5 + 1] * in[1] + m[r * 5 + 2] * in[2] + m[r * 5 + 3] * in[3] +
                           m[r * 5 + 4];
                // Clamped before the cast, because converting a negative double to unsigned is
                // undefined.
                out[r] = uint32_t(std::clamp(std::round(v), 0.0, 255.0));
            }
            // The rows come out as red, green, blue, alpha, so alpha moves to the top byte before
            // premultiplying.
            p[x] = Premultiplied::fromArgb((out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2]);
        }
    }
    s.pixelsChanged();
}

}  // namespace engine
