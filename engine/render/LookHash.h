#pragma once

#include <variant>

#include "engine/display/DisplayObject.h"
#include "engine/display/DrawnState.h"
#include "engine/display/Filter.h"
#include "engine/geom/ColorTransform.h"
#include "engine/geom/Matrix.h"

namespace engine {

// How an object is placed and looks, folded into a hash.
inline void addMatrix(HashMix& mix, const Matrix& m) { mix.add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }

inline void addColor(HashMix& mix, const ColorTransform& c) {
    mix.add(c.redMultiplier).add(c.greenMultiplier).add(c.blueMultiplier).add(c.alphaMultiplier);
    mix.add(c.redOffset).add(c.greenOffset).add(c.blueOffset).add(c.alphaOffset);
}

// Field by field: the structs have padding whose bytes mean nothing.
inline void addFilter(HashMix& mix, const Filter& filter) {
    mix.add(filter.index());
    if (auto* g = std::get_if<GlowFilter>(&filter))
        mix.add(g->color).add(g->alpha).add(g->blurX).add(g->blurY).add(g->strength).add(g->quality).add(g->inner).add(g->knockout);
    if (auto* d = std::get_if<DropShadowFilter>(&filter))
        mix.add(d->distance).add(d->angle).add(d->color).add(d->alpha).add(d->blurX).add(d->blurY).add(d->strength)
            .add(d->quality).add(d->inner).add(d->knockout).add(d->hideObject);
    if (auto* b = std::get_if<BlurFilter>(&filter)) mix.add(b->blurX).add(b->blurY).add(b->quality);
    if (auto* m = std::get_if<ColorMatrixFilter>(&filter))
        for (double v : m->matrix) mix.add(v);
}

// How an object sits in its parent: its transform and its own look.
inline void addPlacedLook(HashMix& mix, const DisplayObject& o) {
    addMatrix(mix, o.matrix());
    mix.add(o.alpha()).add(o.blendMode());
    addColor(mix, o.colorTransform());
    for (auto& f : o.filters()) addFilter(mix, f);
}

}  // namespace engine
