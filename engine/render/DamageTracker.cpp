#include "engine/render/DamageTracker.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/display/Container.h"
#include "engine/display/Raster.h"
#include "engine/render/FilterPainter.h"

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

void addMatrix(HashMix& mix, const Matrix& m) { mix.add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }

void addColor(HashMix& mix, const ColorTransform& c) {
    mix.add(c.redMultiplier).add(c.greenMultiplier).add(c.blueMultiplier).add(c.alphaMultiplier);
    mix.add(c.redOffset).add(c.greenOffset).add(c.blueOffset).add(c.alphaOffset);
}

// Field by field: the structs have padding whose bytes mean nothing.
void addFilter(HashMix& mix, const Filter& filter) {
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
    Walk(const DisplayObject& top, const Matrix& device, const RenderContext& ctx, PixelBox target)
        : top_(top), topDevice_(device), ctx_(ctx), target_(target) {
        Matrix rootToDevice = top.concatenatedMatrix().inverted().then(device);
        double det = std::abs(rootToDevice.a * rootToDevice.d - rootToDevice.b * rootToDevice.c);
        filterScale_ = std::isfinite(det) && det > 0 ? std::sqrt(det) : 1;
    }

    std::vector<Item> run() {
        object(top_, topDevice_, topDevice_, {}, Scope{});
        return std::move(items_);
    }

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
    };

    void child(const DisplayObject& o, const Matrix& parentDevice, const Scope& scope) {
        if (!o.visible() || o.isMask()) return;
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
        note(o, device, scope);
        if (auto* box = o.asContainer())
            for (auto& c : box->children()) child(*c, device, scope);
    }

    void note(const DisplayObject& o, const Matrix& device, const Scope& scope) {
        Rectangle content = o.contentBounds(true);
        if (content.width <= 0 && content.height <= 0) return;
        // Two pixels more for antialiased edges, as groups are sized.
        PixelBox box = PixelBox::around(device.apply(content)).grown(2 + scope.spreadX, 2 + scope.spreadY);
        if (box.intersection(target_).empty()) return;
        DrawnState drawn = o.drawnState(ctx_, device);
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
    double filterScale_ = 1;
    std::vector<Item> items_;
};

std::vector<PixelBox> DamageTracker::damage(const DisplayObject& top, const Matrix& device, const RenderContext& ctx,
                                            PixelBox target) {
    std::vector<Item> now = Walk(top, device, ctx, target).run();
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
