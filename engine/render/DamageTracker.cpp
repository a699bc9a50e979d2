#include "engine/render/DamageTracker.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/display/Container.h"
#include "engine/display/Raster.h"
#include "engine/render/FilterPainter.h"
#include "engine/render/LookHash.h"
#include "engine/render/SvgArt.h"

namespace engine {

namespace {

bool invertible(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && std::abs(det) > 1e-12 && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// As the renderer tells an object that no pixel of can come out.
bool showsNothing(const ColorTransform& c) {
    return std::max(255 * c.alphaMultiplier, c.alphaMultiplier) + c.alphaOffset < 1;
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

long long area(const PixelBox& b) { return b.empty() ? 0 : (long long)b.width * b.height; }

}  // namespace

// Visits a tree as the renderer draws it onto a screen and notes each painting object.
class DamageTracker::Walk {
public:
    Walk(const DisplayObject& top, const Matrix& device, const RenderContext& ctx, PixelBox target,
         const std::unordered_map<uint64_t, Layer>& layersBefore)
        : top_(top), topDevice_(device), ctx_(ctx), target_(target), layersBefore_(layersBefore) {
        Matrix rootToDevice = top.concatenatedMatrix().inverted().then(device);
        double det = std::abs(rootToDevice.a * rootToDevice.d - rootToDevice.b * rootToDevice.c);
        filterScale_ = std::isfinite(det) && det > 0 ? std::sqrt(det) : 1;
    }

    std::vector<Item> run() {
        object(top_, topDevice_, topDevice_, {}, Scope{});
        return std::move(items_);
    }
    std::unordered_map<uint64_t, Layer> layers() { return std::move(layers_); }
    std::vector<LayerSnapshots::Wanted> snapshots() { return std::move(snapshots_); }

private:
    struct Look {
        ColorTransform color;
        BlendMode blend = BlendMode::Normal;
        const FilterList* filters = nullptr;
        const DisplayObject* mask = nullptr;
    };
    // What the groups around an object add to its pixels.
    struct Scope {
        uint64_t chain = 0;
        int spreadX = 0, spreadY = 0;
        bool layer = false;
        int depth = 0;
    };
    // A layer whose inside is being walked: everything in it is folded into its content hash.
    struct Open {
        HashMix content;
        bool unfit = false;  // its pixels depend on what lies outside it
        int spreadX = 0, spreadY = 0;  // of filters inside it
        size_t painting = 0;
        size_t firstItem = 0, firstSnapshot = 0;
    };
    // Layers this deep under the top may be drawn from a picture while they move.
    static constexpr int kLayerDepth = 3;
    static constexpr size_t kLayerPieces = 4;

    template <class... T>
    void fold(const T&... values) {
        for (auto& open : open_) (open.content.add(values), ...);
    }

    void child(const DisplayObject& o, const Matrix& parentDevice, const Scope& scope) {
        fold(o.serial(), o.visible());
        if (!o.visible() || o.isMask()) return;
        if (!open_.empty()) {
            HashMix placed;
            addPlacedLook(placed, o);
            fold(placed.value());
            // A mask may sit outside the layer; blending, erasing meets what is beneath it.
            if (o.mask() || (o.blendMode() != BlendMode::Normal && o.blendMode() != BlendMode::Layer))
                for (auto& open : open_) open.unfit = true;
        }
        Look look{o.colorTransform(), o.blendMode(), o.filters().empty() ? nullptr : &o.filters(), o.mask().get()};
        look.color.alphaMultiplier *= o.alpha();
        object(o, o.matrix().then(parentDevice), parentDevice, look, scope);
    }

    void object(const DisplayObject& o, const Matrix& device, const Matrix& parentDevice, const Look& look,
                Scope scope) {
        if (!invertible(device) || showsNothing(look.color)) return;
        const Container* box = o.asContainer();
        bool hasChildren = box && box->numChildren() > 0;
        bool normal = look.blend == BlendMode::Normal || (look.blend == BlendMode::Layer && !hasChildren);
        if (look.color.isIdentity() && !look.filters && !look.mask && normal) return subtree(o, device, scope);
        if (look.blend == BlendMode::Erase && !scope.layer) return;
        HashMix mix;
        mix.add(scope.chain).add(o.serial()).add(look.blend);
        addColor(mix, look.color);
        if (look.filters)
            for (auto& f : *look.filters) addFilter(mix, f);
        scope.chain = mix.value();
        // A mask cuts the group after its filters: it spreads only as far as the groups around.
        if (look.mask) subtree(*look.mask, maskDevice(*look.mask, parentDevice), scope);
        if (look.filters) {
            auto [mx, my] = FilterPainter(filterScale_).margin(*look.filters);
            scope.spreadX += mx, scope.spreadY += my;
        }
        if (look.blend == BlendMode::Layer) scope.layer = true;
        subtree(o, device, scope);
    }

    void subtree(const DisplayObject& o, const Matrix& device, const Scope& scope) {
        const Container* box = o.asContainer();
        bool layer = box && &o != &top_ && scope.depth <= kLayerDepth && !o.isMask();
        if (layer) open_.push_back({HashMix(), false, 0, 0, 0, items_.size(), snapshots_.size()});
        note(o, device, scope);
        Scope inner = scope;
        ++inner.depth;
        if (box)
            for (auto& c : box->children()) child(*c, device, inner);
        if (layer) {
            Open open = std::move(open_.back());
            open_.pop_back();
            decide(o, device, scope, open);
        }
    }

    // A layer whose inside stayed as it was while it moved or changed its look, for a few frames
    // in a row, is drawn from a picture of it, noted as one piece.
    void decide(const DisplayObject& o, const Matrix& device, const Scope& scope, const Open& open) {
        uint64_t content = open.content.value();
        HashMix look;
        addPlacedLook(look, o);
        auto before = layersBefore_.find(o.serial());
        bool same = before != layersBefore_.end() && before->second.content == content;
        bool moved = same && (before->second.device != device || before->second.look != look.value());
        int moves = moved ? before->second.moves + 1 : 0;
        layers_[o.serial()] = {content, device, look.value(), moves};
        if (moves < kMovesBeforePicture || open.unfit || open.painting < kLayerPieces) return;
        Rectangle bounds = o.boundsThrough(device, true);
        PixelBox covers = PixelBox::around(bounds).grown(2 + open.spreadX, 2 + open.spreadY);
        long long screen = (long long)target_.width * target_.height;
        long long shown = (long long)covers.intersection(target_).width * covers.intersection(target_).height;
        long long whole = (long long)covers.width * covers.height;
        if (4 * shown < screen || whole > 4 * screen) return;
        items_.resize(open.firstItem);
        snapshots_.resize(open.firstSnapshot);
        HashMix mix;
        mix.add(scope.chain).add(content).add(o.serial());
        addMatrix(mix, device);
        // Resampled, the picture spreads a little past the layer's edge.
        PixelBox box = covers.grown(2, 2).intersection(target_);
        items_.push_back({o.serial(), mix.value(), nullptr, box, nullptr, 0, device, 0, 0});
        snapshots_.push_back({&o, o.serial(), content, device, covers});
    }

    void note(const DisplayObject& o, const Matrix& device, const Scope& scope) {
        Rectangle content = o.contentBounds(true);
        if (content.width <= 0 && content.height <= 0) return;
        for (auto& open : open_) {
            ++open.painting;
            open.spreadX = std::max(open.spreadX, scope.spreadX), open.spreadY = std::max(open.spreadY, scope.spreadY);
        }
        // Two pixels more for antialiased edges, as groups are sized.
        PixelBox box = PixelBox::around(device.apply(content)).grown(2 + scope.spreadX, 2 + scope.spreadY);
        if (box.intersection(target_).empty()) {
            // Art off the screen is not asked for its raster (the cache would make it); what it
            // shows does not change.
            if (!open_.empty() && !dynamic_cast<const SvgArt*>(&o)) {
                DrawnState drawn = o.drawnState(ctx_, device);
                fold(drawn.hash, drawn.pixels, drawn.pixelsVersion);
            }
            return;
        }
        DrawnState drawn = o.drawnState(ctx_, device);
        fold(drawn.hash, drawn.pixels, drawn.pixelsVersion);
        if (!drawn.reach.isEmpty())
            box = unite(box, PixelBox::around(drawn.reach).grown(2 + scope.spreadX, 2 + scope.spreadY));
        box = box.intersection(target_);
        HashMix mix;
        mix.add(scope.chain).add(drawn.hash);
        addMatrix(mix, device);
        items_.push_back({o.serial(), mix.value(), std::move(drawn.source), box, drawn.pixels, drawn.pixelsVersion, device,
                          scope.spreadX, scope.spreadY});
    }

    Matrix maskDevice(const DisplayObject& mask, const Matrix& parentDevice) const {
        if (mask.root() == top_.root())
            return mask.concatenatedMatrix().then(top_.concatenatedMatrix().inverted()).then(topDevice_);
        return mask.matrix().then(parentDevice);
    }

    const DisplayObject& top_;
    Matrix topDevice_;
    const RenderContext& ctx_;
    PixelBox target_;
    const std::unordered_map<uint64_t, Layer>& layersBefore_;
    double filterScale_ = 1;
    std::vector<Item> items_;
    std::vector<Open> open_;
    std::unordered_map<uint64_t, Layer> layers_;
    std::vector<LayerSnapshots::Wanted> snapshots_;
};

std::vector<PixelBox> DamageTracker::damage(const DisplayObject& top, const Matrix& device, const RenderContext& ctx,
                                            PixelBox target) {
    Walk walk(top, device, ctx, target, layers_);
    std::vector<Item> now = walk.run();
    layers_ = walk.layers();
    snapshots_ = walk.snapshots();
    std::vector<PixelBox> boxes;
    if (whole_ || target != target_) {
        boxes.push_back(target);
    } else {
        compare(last_, now, boxes);
    }
    last_ = std::move(now);
    target_ = target;
    whole_ = false;
    return merged(std::move(boxes), target);
}

void DamageTracker::compare(const std::vector<Item>& before, const std::vector<Item>& now,
                            std::vector<PixelBox>& boxes) {
    std::unordered_map<uint64_t, size_t> at;
    at.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) at.emplace(before[i].serial, i);
    std::vector<char> stays(before.size(), 0);
    std::vector<const Item*> keptNow;
    for (auto& item : now) {
        auto found = at.find(item.serial);
        if (found == at.end()) {
            boxes.push_back(item.box);
            continue;
        }
        const Item& was = before[found->second];
        stays[found->second] = 1;
        keptNow.push_back(&item);
        changed(was, item, boxes);
    }
    std::vector<const Item*> keptBefore;
    for (size_t i = 0; i < before.size(); ++i) {
        if (stays[i]) keptBefore.push_back(&before[i]);
        else boxes.push_back(before[i].box);
    }
    // Objects that changed places in the painting order: everything between the first and the
    // last place where the two orders differ is redrawn, as and where it was and is.
    size_t first = 0, n = keptNow.size();
    while (first < n && keptNow[first]->serial == keptBefore[first]->serial) ++first;
    if (first == n) return;
    size_t last = n;
    while (last > first && keptNow[last - 1]->serial == keptBefore[last - 1]->serial) --last;
    for (size_t i = first; i < last; ++i) {
        boxes.push_back(keptNow[i]->box);
        boxes.push_back(keptBefore[i]->box);
    }
}

// Where an object that stayed in the painting may look different.
void DamageTracker::changed(const Item& was, const Item& item, std::vector<PixelBox>& boxes) {
    if (was.state == item.state && was.source == item.source && was.box == item.box &&
        was.pixelsVersion == item.pixelsVersion)
        return;
    // Only some of its pixels changed: those, as they land on the device.
    if (was.state == item.state && was.source == item.source && was.box == item.box && item.pixels) {
        if (auto part = item.pixels->changedSince(was.pixelsVersion)) {
            if (!part->isEmpty())
                boxes.push_back(PixelBox::around(item.device.apply(*part))
                                    .grown(2 + item.spreadX, 2 + item.spreadY)
                                    .intersection(item.box));
            return;
        }
    }
    boxes.push_back(was.box);
    boxes.push_back(item.box);
}

void DamageTracker::reset() {
    last_.clear();
    layers_.clear();
    snapshots_.clear();
    whole_ = true;
}

std::vector<PixelBox> DamageTracker::merged(std::vector<PixelBox> boxes, PixelBox target) {
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const PixelBox& b) { return b.empty(); }), boxes.end());
    long long total = 0;
    for (auto& b : boxes) total += area(b);
    // Many small changes cost more to sort out than one larger redraw.
    if (boxes.size() > 64 || 2 * total > area(target)) {
        PixelBox all;
        for (auto& b : boxes) all = unite(all, b);
        return all.empty() ? std::vector<PixelBox>{} : std::vector<PixelBox>{all.intersection(target)};
    }
    // Join boxes that overlap, then the pairs whose union adds least until few are left.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i)
            for (size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                if (boxes[i].grown(1, 1).intersection(boxes[j]).empty()) continue;
                boxes[i] = unite(boxes[i], boxes[j]);
                boxes.erase(boxes.begin() + long(j));
                joined = true;
            }
    }
    while (boxes.size() > kMaxBoxes) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                long long extra = area(unite(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (best < 0 || extra < best) best = extra, bi = i, bj = j;
            }
        boxes[bi] = unite(boxes[bi], boxes[bj]);
        boxes.erase(boxes.begin() + long(bj));
    }
    return boxes;
}

}  // namespace engine
