/*
 * Flattens a display tree into the pieces it paints, descending through containers that add
 * nothing of their own, and hides all but a run of them for as long as a Shown object lives.
 */
#include "engine/display/PaintedPieces.h"

#include "engine/display/Container.h"

namespace engine {

namespace {

bool drawsOfItsOwn(const Container& box) { return box.graphicsIfAny() && !box.graphicsIfAny()->empty(); }

bool paintsStraight(const DisplayObject& o) {
    const Container* box = o.asContainer();
    if (!box || drawsOfItsOwn(*box)) return false;
    ColorTransform look = o.colorTransform();
    // Alpha is folded into the colour transform, so one identity test covers both.
    look.alphaMultiplier *= o.alpha();
    return look.isIdentity() && o.filters().empty() && !o.mask() && o.blendMode() == BlendMode::Normal;
}

void collect(const Container& box, std::vector<std::shared_ptr<DisplayObject>>& pieces) {
    for (auto& child : box.children()) {
        if (!child->visible() || child->isMask()) continue;
        if (paintsStraight(*child)) collect(*child->asContainer(), pieces);
        else pieces.push_back(child);
    }
}

}  // namespace

PaintedPieces::PaintedPieces(const DisplayObject& tree) {
    if (const Container* box = tree.asContainer(); box && !drawsOfItsOwn(*box)) collect(*box, pieces_);
}

PaintedPieces::Shown::Shown(const PaintedPieces& pieces, size_t from, size_t to) {
    for (size_t i = 0; i < pieces.size(); ++i)
        if (i < from || i >= to) hidden_.push_back(pieces.list()[i]), hidden_.back()->setVisible(false);
}

PaintedPieces::Shown::~Shown() {
    // Pieces were visible when collected, so true is the state to put back.
    for (auto& piece : hidden_) piece->setVisible(true);
}

}  // namespace engine
