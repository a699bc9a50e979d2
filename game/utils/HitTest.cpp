#include "game/utils/HitTest.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/display/Raster.h"
#include "engine/display/Stage.h"

namespace game {

using engine::DisplayObject;
using engine::Matrix;
using engine::Raster;
using engine::Rectangle;

namespace {

// The transform from an object's space into the overlap raster.
Matrix toRaster(const DisplayObject& o, const engine::Stage& stage, const Rectangle& overlap, double scale) {
    return o.concatenatedMatrix()
        .then(stage.concatenatedMatrix().inverted())
        .then(Matrix::translation(-overlap.x, -overlap.y))
        .then(Matrix::scaling(scale, scale));
}

std::unique_ptr<Raster> painted(const DisplayObject& o, const engine::Stage& stage, const Rectangle& overlap,
                                double scale, int width, int height) {
    auto r = std::make_unique<Raster>(width, height, true, 0);
    r->draw(o, toRaster(o, stage, overlap, scale));
    cairo_surface_flush(r->surface());
    return r;
}

const uint32_t* rowOf(const Raster& r, int y) {
    return reinterpret_cast<const uint32_t*>(r.data() + std::ptrdiff_t(y) * r.stride());
}

bool both(uint32_t a, uint32_t b) { return std::min(a, b) > 0x00FFFFFF; }  // both alphas above 0

// Whether any pixel of a row segment is painted in both (written to vectorise).
bool anyBoth(const uint32_t* a, const uint32_t* b, int from, int to) {
    uint32_t found = 0;
    for (int x = from; x < to; ++x) found |= both(a[x], b[x]);
    return found != 0;
}

// The pixels that both rasters paint (any alpha). This is the set that painting the first object
// opaque red and the second opaque white by difference turns into 0xFF00FFFF, found without
// colour-transforming every pixel.
Rectangle bothPainted(const Raster& a, const Raster& b) {
    constexpr int kBlock = 64;
    int width = a.width(), minX = width, maxX = -1, minY = -1, maxY = -1;
    for (int y = 0; y < a.height(); ++y) {
        const uint32_t *pa = rowOf(a, y), *pb = rowOf(b, y);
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

}  // namespace

bool HitTest::complexHitTestObject(const DisplayObject& a, const DisplayObject& b, double accuracy) {
    return complexIntersectionRectangle(a, b, accuracy).width != 0;
}

Rectangle HitTest::intersectionRectangle(const DisplayObject& a, const DisplayObject& b) {
    engine::Stage* stage = a.stage();
    if (!stage || b.stage() != stage) return {};
    return a.getBounds(stage).intersection(b.getBounds(stage));
}

Rectangle HitTest::complexIntersectionRectangle(const DisplayObject& a, const DisplayObject& b, double accuracy) {
    if (!(accuracy > 0)) throw ArgumentError(INVALID_ACCURACY_MESSAGE, INVALID_ACCURACY);
    Rectangle overlap = intersectionRectangle(a, b);
    if (overlap.isEmpty() || overlap.width * accuracy < 1 || overlap.height * accuracy < 1) return {};
    double scale = std::min({accuracy, MAX_RASTER_SIDE / overlap.width, MAX_RASTER_SIDE / overlap.height,
                             std::sqrt(MAX_RASTER_PIXELS / (overlap.width * overlap.height))});
    int width = std::max(1, int(overlap.width * scale)), height = std::max(1, int(overlap.height * scale));

    const engine::Stage& stage = *a.stage();
    auto first = painted(a, stage, overlap, scale, width, height);
    auto second = painted(b, stage, overlap, scale, width, height);
    Rectangle hit = bothPainted(*first, *second);
    if (hit.isEmpty()) return {};
    if (scale != 1) hit = {hit.x / scale, hit.y / scale, hit.width / scale, hit.height / scale};
    return {hit.x + overlap.x, hit.y + overlap.y, hit.width, hit.height};
}

}  // namespace game
