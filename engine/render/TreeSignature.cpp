#include "engine/render/TreeSignature.h"

#include "engine/display/Container.h"
#include "engine/render/LookHash.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

void fold(HashMix& mix, const DisplayObject& o) {
    // Without an art cache, art tells its content apart by its serial alone (its file and
    // element never change), not by the raster a screen would draw it from.
    RenderContext plain;
    plain.artCache = false;
    DrawnState drawn = o.drawnState(plain, {});
    mix.add(o.serial()).add(drawn.hash).add(drawn.pixels).add(drawn.pixelsVersion);
    if (auto& mask = o.mask()) mix.add(mask->serial());
    auto* box = o.asContainer();
    if (!box) return;
    for (auto& child : box->children()) {
        mix.add(child->serial()).add(child->visible()).add(child->isMask());
        if (!child->visible() && !child->isMask()) continue;
        addPlacedLook(mix, *child);
        fold(mix, *child);
    }
}

}  // namespace

uint64_t treeSignature(const DisplayObject& top) {
    HashMix mix;
    fold(mix, top);
    return mix.value();
}

}  // namespace engine
