#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

// The pieces a tree paints, in painting order: its visible children, and in place of a child that
// paints straight onto its parent's target (a container with no drawing, colour transform, alpha,
// filters or mask of its own, blending normally) that child's pieces. Drawn a run at a time, the
// others hidden, onto one target, the runs paint what the tree drawn at once paints. None for a
// tree with a drawing of its own (it would come with every run): it is drawn at once.
class PaintedPieces {
public:
    PaintedPieces() = default;  // none
    explicit PaintedPieces(const DisplayObject& tree);

    const std::vector<std::shared_ptr<DisplayObject>>& list() const { return pieces_; }
    size_t size() const { return pieces_.size(); }

    // Hides the pieces outside [from, to) while it lives.
    class Shown {
    public:
        Shown(const PaintedPieces& pieces, size_t from, size_t to);
        ~Shown();
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;

    private:
        std::vector<std::shared_ptr<DisplayObject>> hidden_;
    };

private:
    std::vector<std::shared_ptr<DisplayObject>> pieces_;
};

}  // namespace engine
