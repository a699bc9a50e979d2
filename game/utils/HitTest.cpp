#include "game/utils/HitTest.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/PaintedPieces.h"
#include "engine/display/Raster.h"
#include "engine/display/Stage.h"
#include "engine/render/ArtCache.h"
#include "engine/render/FilterPainter.h"
#include "engine/render/PixelBox.h"
#include "engine/render/Renderer.h"

namespace game {

using engine::DisplayObject;
using engine::Matrix;
using engine::PixelBox;
using engine::Raster;
using engine::Rectangle;

namespace {

// The overlap raster is looked at in tiles of this many pixels a side, each drawn exactly as the
// whole raster would hold it there (the same transform, shifted by whole pixels): most drops
// answer from the first tile, and no tile needs the megabytes of the whole raster.
constexpr int kTile = 512;

// The transform from an object's space into the overlap raster.
Matrix toRaster(const DisplayObject& o, const engine::Stage& stage, const Rectangle& overlap, double scale) {
    return o.concatenatedMatrix()
        .then(stage.concatenatedMatrix().inverted())
        .then(Matrix::translation(-overlap.x, -overlap.y))
        .then(Matrix::scaling(scale, scale));
}

// Pixels of a raster from (x, y) on.
struct Pixels {
    const Raster& raster;
    int x = 0, y = 0;
    const uint32_t* row(int r) const {
        return reinterpret_cast<const uint32_t*>(raster.data() + std::ptrdiff_t(y + r) * raster.stride()) + x;
    }
};

bool both(uint32_t a, uint32_t b) { return std::min(a, b) > 0x00FFFFFF; }  // both alphas above 0

// Whether any pixel of a row segment is painted in both (written to vectorise).
bool anyBoth(const uint32_t* a, const uint32_t* b, int from, int to) {
    uint32_t found = 0;
    for (int x = from; x < to; ++x) found |= both(a[x], b[x]);
    return found != 0;
}

// The pixels of the top-left width x height that both paint (any alpha). This is the set that
// painting the first object opaque red and the second opaque white by difference turns into
// 0xFF00FFFF, found without colour-transforming every pixel.
Rectangle bothPainted(const Pixels& a, const Pixels& b, int width, int height) {
    constexpr int kBlock = 64;
    int minX = width, maxX = -1, minY = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t *pa = a.row(y), *pb = b.row(y);
        int block = 0;
        while (block < width && !anyBoth(pa, pb, block, std::min(width, block + kBlock))) block += kBlock;
        if (block >= width) continue;
        int first = block;
        while (!both(pa[first], pb[first])) ++first;
        int last = width - 1;
        while (!both(pa[last], pb[last])) --last;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        if (minY < 0) minY = y;
        maxY = y;
    }
    if (maxX < 0) return {};
    return {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
}

bool anyPainted(const Pixels& p, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = p.row(y);
        uint32_t alpha = 0;
        for (int x = 0; x < width; ++x) alpha |= row[x];
        if (alpha > 0x00FFFFFF) return true;
    }
    return false;
}

// Whether the object or anything in it has the property.
bool anywhereIn(const DisplayObject& o, bool (*has)(const DisplayObject&)) {
    if (has(o)) return true;
    if (const engine::Container* box = o.asContainer())
        for (int i = 0; i < box->numChildren(); ++i)
            if (anywhereIn(*box->getChildAt(i), has)) return true;
    return false;
}

bool erases(const DisplayObject& o) { return o.blendMode() == engine::BlendMode::Erase; }

// Filter sizes are in stage pixels: the renderer measures them by how the drawn object's root
// maps onto the raster, and so is it measured here.
double filterScale(const DisplayObject& o, const Matrix& toRaster) {
    Matrix rootToRaster = o.concatenatedMatrix().inverted().then(toRaster);
    double det = std::abs(rootToRaster.a * rootToRaster.d - rootToRaster.b * rootToRaster.c);
    return std::isfinite(det) && det > 0 ? std::sqrt(det) : 1;
}

// How far an object's own filters reach, in raster pixels: how far an outer one spreads paint,
// and how far an inner one sees (it lights the edges of what it is given, so a tile's edge
// would light up too).
int ownReach(const DisplayObject& o, double scale) {
    if (o.filters().empty()) return 0;
    engine::FilterList outwards = o.filters();
    for (auto& f : outwards)
        std::visit([](auto& filter) {
            if constexpr (requires { filter.inner; }) filter.inner = false;
        }, f);
    auto [x, y] = engine::FilterPainter(scale).margin(outwards);
    return std::max(x, y);
}

int drawnReach(const DisplayObject& o, double scale);

// How far the filters drawn inside an object reach, along the deepest chain of filtered objects.
// Drawn on its own, an object's own filters and mask are not drawn: only those of what it holds.
int reachWithin(const DisplayObject& o, double scale) {
    int deepest = 0;
    if (const engine::Container* box = o.asContainer())
        for (int i = 0; i < box->numChildren(); ++i) deepest = std::max(deepest, drawnReach(*box->getChildAt(i), scale));
    return deepest;
}

// The same for an object drawn as a child: its filters act on what it holds; its mask is drawn
// without them. A reach past the largest raster is as good as unbounded (and cannot overflow).
int drawnReach(const DisplayObject& o, double scale) {
    constexpr int kUnbounded = int(HitTest::MAX_RASTER_SIDE);
    int mask = o.mask() ? reachWithin(*o.mask(), scale) : 0;
    return std::min(kUnbounded, std::max(std::min(kUnbounded, ownReach(o, scale)) + reachWithin(o, scale), mask));
}

// The parts of an object's drawing, drawn one at a time when nothing in it erases (every pixel
// painted by the first few then stays painted); none when it cannot be drawn so.
engine::PaintedPieces partsOf(const DisplayObject& o, bool wanted) {
    if (!wanted || anywhereIn(o, erases)) return {};
    return engine::PaintedPieces(o);
}

Rectangle united(const Rectangle& a, const Rectangle& b) {
    if (a.isEmpty()) return b;
    double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

bool inside(const PixelBox& tile, const Rectangle& found) {
    return !found.isEmpty() && tile.x >= found.x && tile.y >= found.y && tile.right() <= found.right() &&
           tile.bottom() <= found.bottom();
}

// The tiles of a width x height raster, the middle first.
std::vector<PixelBox> tilesFromTheMiddle(int width, int height, int tile) {
    std::vector<PixelBox> tiles;
    for (int y = 0; y < height; y += tile)
        for (int x = 0; x < width; x += tile) tiles.push_back({x, y, std::min(tile, width - x), std::min(tile, height - y)});
    auto fromMiddle = [width, height](const PixelBox& t) {
        return std::hypot(t.x + t.width / 2.0 - width / 2.0, t.y + t.height / 2.0 - height / 2.0);
    };
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](const PixelBox& p, const PixelBox& q) { return fromMiddle(p) < fromMiddle(q); });
    return tiles;
}

// The pixels both objects paint on a width x height raster where they land by `toA` and `toB`,
// tile by tile from the middle out: a tile where the second paints nothing is never drawn with the
// first, nor one that cannot widen what was found. Each tile is drawn with `reach` pixels around
// it, cut where the whole raster is, so that filters spread into it what they spread into the
// whole raster there. With `firstOnly`, the first pixel found ends the search, and the first object
// is drawn a part at a time so that a hit on its first parts never draws the rest (a sticker's art
// at factor 20 is a big raster to make).
Rectangle bothPaintedInTiles(const DisplayObject& a, const Matrix& toA, const DisplayObject& b, const Matrix& toB,
                             int width, int height, int reach, bool firstOnly) {
    const PixelBox whole{0, 0, width, height};
    int side = kTile + 2 * reach;
    Raster first(std::min(side, width), std::min(side, height), true, 0), second(first.width(), first.height(), true, 0);
    auto clear = [](Raster& r) {
        std::memset(r.data(), 0, size_t(r.stride()) * size_t(r.height()));
        r.markDirty();
    };
    auto drawAround = [](Raster& r, const DisplayObject& o, const Matrix& to, const PixelBox& around) {
        r.draw(o, to.then(Matrix::translation(-around.x, -around.y)), {}, engine::BlendMode::Normal,
               Rectangle{0, 0, double(around.width), double(around.height)});
        cairo_surface_flush(r.surface());
    };
    engine::PaintedPieces parts = partsOf(a, firstOnly);
    Rectangle found;
    for (const PixelBox& t : tilesFromTheMiddle(width, height, kTile)) {
        if (inside(t, found)) continue;
        PixelBox around = t.grown(reach, reach).intersection(whole);
        Pixels inFirst{first, t.x - around.x, t.y - around.y}, inSecond{second, inFirst.x, inFirst.y};
        clear(second);
        drawAround(second, b, toB, around);
        if (!anyPainted(inSecond, t.width, t.height)) continue;
        clear(first);
        if (parts.size() < 2) {
            drawAround(first, a, toA, around);
        } else {
            bool met = false;
            for (size_t i = 0; i < parts.size() && !met; ++i) {
                engine::PaintedPieces::Shown shown(parts, i, i + 1);
                drawAround(first, a, toA, around);
                met = !bothPainted(inFirst, inSecond, t.width, t.height).isEmpty();
            }
        }
        Rectangle hit = bothPainted(inFirst, inSecond, t.width, t.height);
        if (hit.isEmpty()) continue;
        found = united(found, {hit.x + t.x, hit.y + t.y, hit.width, hit.height});
        if (firstOnly) break;
    }
    return found;
}

}  // namespace

bool HitTest::complexHitTestObject(const DisplayObject& a, const DisplayObject& b, double accuracy) {
    return !paintedOverlap(a, b, accuracy, true).isEmpty();
}

Rectangle HitTest::intersectionRectangle(const DisplayObject& a, const DisplayObject& b) {
    engine::Stage* stage = a.stage();
    if (!stage || b.stage() != stage) return {};
    return a.getBounds(stage).intersection(b.getBounds(stage));
}

Rectangle HitTest::complexIntersectionRectangle(const DisplayObject& a, const DisplayObject& b, double accuracy) {
    return paintedOverlap(a, b, accuracy, false);
}

int HitTest::holdArt(const DisplayObject& o, double accuracy) {
    engine::Stage* stage = o.stage();
    Rectangle box = stage ? o.getBounds(stage) : Rectangle{};
    if (box.isEmpty() || !(accuracy > 0)) return 0;
    // A test draws `o` at this scale, shifted to where the overlap starts: the same rasters.
    Matrix to = toRaster(o, *stage, box, accuracy);
    return stage->artCache().hold(engine::Renderer::artAhead(o, to, {box.width * accuracy, box.height * accuracy}));
}

Rectangle HitTest::paintedOverlap(const DisplayObject& a, const DisplayObject& b, double accuracy, bool anyPixel) {
    if (!(accuracy > 0)) throw ArgumentError(INVALID_ACCURACY_MESSAGE, INVALID_ACCURACY);
    Rectangle overlap = intersectionRectangle(a, b);
    if (overlap.isEmpty() || overlap.width * accuracy < 1 || overlap.height * accuracy < 1) return {};
    double scale = std::min({accuracy, MAX_RASTER_SIDE / overlap.width, MAX_RASTER_SIDE / overlap.height,
                             std::sqrt(MAX_RASTER_PIXELS / (overlap.width * overlap.height))});
    int width = std::max(1, int(overlap.width * scale)), height = std::max(1, int(overlap.height * scale));

    const engine::Stage& stage = *a.stage();
    Matrix toA = toRaster(a, stage, overlap, scale), toB = toRaster(b, stage, overlap, scale);
    int reach = std::max(reachWithin(a, filterScale(a, toA)), reachWithin(b, filterScale(b, toB)));
    Rectangle hit = bothPaintedInTiles(a, toA, b, toB, width, height, reach, anyPixel);
    if (hit.isEmpty()) return {};
    if (scale != 1) hit = {hit.x / scale, hit.y / scale, hit.width / scale, hit.height / scale};
    return {hit.x + overlap.x, hit.y + overlap.y, hit.width, hit.height};
}

}  // namespace game
