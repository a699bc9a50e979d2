/*
 * Reads a clip definition from JSON and turns it into the timeline that make() hands to new clips.
 * read() gathers labels and children and settles the length, resolve() points each child at its
 * symbol, and build() copies the result into a Timeline. resolve() has to run before build(),
 * because build() captures each child's target as it is then. A child that cannot be read is left
 * out with a warning, while bad labels or a bad length fail the whole symbol.
 */
#include "engine/library/ClipSymbol.h"

#include <algorithm>
#include <stdexcept>

#include "engine/library/ArtSymbol.h"
#include "engine/library/ClassRegistry.h"
#include "engine/library/SymbolReader.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Lays the transform fields present in `f` over `key`.
void readTransform(JsonFields& f, TimelineKey& key) {
    key.x = f.number("x", key.x);
    key.y = f.number("y", key.y);
    // Read before scaleX and scaleY so that they win over it: "scale": 2 with "scaleX": 3 gives 3
    // across and 2 down.
    if (auto scale = f.optionalNumber("scale")) key.scaleX = key.scaleY = *scale;
    key.scaleX = f.number("scaleX", key.scaleX);
    key.scaleY = f.number("scaleY", key.scaleY);
    key.rotation = f.number("rotation", key.rotation);
    key.alpha = f.number("alpha", key.alpha);
    key.visible = f.flag("visible", key.visible);
    key.tween = f.flag("tween", key.tween);
}

// "frames": 3 or [2, 4]; none means the whole clip.
void readSpan(JsonFields& f, ClipSymbol::Child& child) {
    const auto* frames = f.get("frames");
    if (!frames) return;
    auto frameAt = [](const nlohmann::json& v) {
        // The range is checked on the long long, before the cast, so that a huge number cannot
        // wrap into a valid frame.
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 1000000)
            throw std::runtime_error("\"frames\" must be a frame number or [first, last]");
        return int(v.get<long long>());
    };
    if (frames->is_array() && frames->size() == 2) {
        child.firstFrame = frameAt((*frames)[0]);
        child.lastFrame = frameAt((*frames)[1]);
    } else {
        child.firstFrame = child.lastFrame = frameAt(*frames);
    }
    if (child.lastFrame < child.firstFrame) throw std::runtime_error("\"frames\" ends before it starts");
}

// Later key frames: each starts from the one before it; one at the same frame changes that one.
void readKeys(const nlohmann::json& list, JsonFields& parent, ClipSymbol::Child& child) {
    if (!list.is_array()) throw std::runtime_error("\"keys\" must be an array of key frames");
    for (const auto& item : list) {
        JsonFields f(item, "key frame", parent);
        auto frame = f.optionalInteger("frame");
        if (!frame) throw std::runtime_error("every key frame needs \"frame\"");
        // A copy of the key before, which exists because readChild() pushes the first one before
        // it calls this. After a tweened key at frame 1 with y 5, {"frame": 10, "x": 100} gives x
        // 100, still y 5, and no tween.
        TimelineKey key = child.keys.back();
        if (*frame < key.frame) throw std::runtime_error("key frames must come in frame order, from the first");
        if (*frame > key.frame) {
            key.tween = false;  // a tween is said on the key it starts from
            child.keys.push_back(key);
        }
        // When the frame is the same, no key was pushed, so the fields below edit the existing key
        // and its tween stays unless they change it.
        child.keys.back().frame = *frame;
        readTransform(f, child.keys.back());
    }
}

std::vector<FrameLabel> readLabels(const nlohmann::json& labels) {
    if (!labels.is_object()) throw std::runtime_error("\"labels\" must be an object of label: frame");
    std::vector<FrameLabel> out;
    for (const auto& [name, frame] : labels.items()) {
        if (!frame.is_number_integer() || frame.get<long long>() < 1 || frame.get<long long>() > 1000000)
            throw std::runtime_error("label \"" + name + "\" must give a frame number from 1");
        out.push_back({name, int(frame.get<long long>())});
    }
    // JSON objects are walked in name order here, and a stable sort keeps that order within a
    // frame: {"b": 5, "a": 5, "c": 2} becomes c, a, b.
    std::stable_sort(out.begin(), out.end(), [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    return out;
}

ClipSymbol::Child readChild(const nlohmann::json& value, const std::string& label, const std::string& parent,
                            JsonFields& parentFields, SymbolReader& reader) {
    JsonFields f(value, label, parentFields);
    ClipSymbol::Child child;
    child.label = label;
    child.instanceName = f.text("name");
    const auto* symbol = f.get("symbol");
    auto ref = f.optionalText("ref");
    // Equal means both are there or neither is; exactly one must be given.
    if (bool(symbol) == bool(ref)) throw std::runtime_error("a child needs either \"symbol\" or \"ref\"");
    if (ref) child.own = reader.adopt(ArtSymbol::fromRef(*ref, reader.file(), reader.artDir()));
    else if (symbol->is_string()) child.symbolName = symbol->get<std::string>();
    else child.own = reader.readInline(parent + "." + (child.instanceName.empty() ? label : child.instanceName), *symbol, f);
    readSpan(f, child);
    // The child's own transform fields form its first key, at the start of its span, so readSpan()
    // has to run before this.
    child.keys.push_back(TimelineKey{child.firstFrame});
    readTransform(f, child.keys.back());
    if (const auto* keys = f.get("keys")) readKeys(*keys, f, child);
    return child;
}

}  // namespace

std::shared_ptr<ClipSymbol> ClipSymbol::empty(std::string name, std::string file) {
    std::shared_ptr<ClipSymbol> s(new ClipSymbol(std::move(name), std::move(file)));
    // There are no children to resolve, so the timeline can be built at once.
    s->build();
    return s;
}

std::shared_ptr<ClipSymbol> ClipSymbol::read(std::string name, JsonFields& f, SymbolReader& reader) {
    std::shared_ptr<ClipSymbol> s(new ClipSymbol(std::move(name), reader.file()));
    s->className_ = f.text("class");
    s->stopped_ = f.flag("stopped", false);
    auto totalFrames = f.optionalInteger("totalFrames");
    if (totalFrames && *totalFrames < 1) throw std::runtime_error("\"totalFrames\" must be 1 or more");
    if (const auto* labels = f.get("labels")) s->labels_ = readLabels(*labels);
    if (const auto* children = f.get("children")) s->readChildren(*children, f, reader);
    // Comes last, as the length depends on the labels and children read above.
    s->finishLength(totalFrames);
    return s;
}

void ClipSymbol::readChildren(const nlohmann::json& list, JsonFields& f, SymbolReader& reader) {
    if (!list.is_array()) throw std::runtime_error("\"children\" must be an array");
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& value = list[i];
        std::string label = "child " + std::to_string(i + 1);
        if (value.is_object() && value.contains("name") && value["name"].is_string())
            label = "child \"" + value["name"].get<std::string>() + "\"";
        // Caught for each child, so that one bad entry does not lose the others. The number in a
        // label is the place in the list, counted from 1, and does not shift when a child is left
        // out.
        try {
            children_.push_back(readChild(value, label, name(), f, reader));
        } catch (const std::exception& e) {
            f.warnings().push_back(label + ": " + e.what() + "; the child is left out");
        }
    }
}

// The length is given, or the last frame that anything names. Children without a span run to
// the end.
void ClipSymbol::finishLength(std::optional<int> totalFrames) {
    int last = 1;
    for (auto& l : labels_) last = std::max(last, l.frame);
    // The last key is also the latest, as readKeys() refuses to go back. A label at 12, a span to
    // 8 and a key at 20 give a length of 20.
    for (auto& c : children_) last = std::max({last, c.lastFrame, c.keys.back().frame});
    if (totalFrames && *totalFrames < last)
        throw std::runtime_error("\"totalFrames\" is " + std::to_string(*totalFrames) + " but frame " +
                                 std::to_string(last) + " is used");
    totalFrames_ = totalFrames.value_or(last);
    for (auto& c : children_) {
        // 0 marks a child that was given no span; it can be filled in only now that the length is
        // known.
        if (c.lastFrame == 0) c.lastFrame = std::max(totalFrames_, c.firstFrame);
        // A span of [2, 4] with a key at 6 ends here. This runs outside the catch for each child,
        // so it fails the whole symbol.
        if (c.keys.back().frame > c.lastFrame)
            throw std::runtime_error(c.label + " has a key frame after its last frame " + std::to_string(c.lastFrame));
    }
}

void ClipSymbol::resolve(const Finder& find, const Report& report) {
    for (auto& c : children_) {
        // Inline symbols and direct references came with the child and need no lookup by name.
        if (c.own) {
            c.target = c.own;
        } else if (auto found = find(c.symbolName)) {
            c.target = found;
        } else {
            // The target stays unset, so the create function from build() finds nothing to lock
            // and makes a placeholder.
            report("[Library] " + file() + ": symbol \"" + name() + "\": " + c.label + " shows unknown symbol \"" +
                   c.symbolName + "\"; an empty clip stands in");
        }
    }
}

void ClipSymbol::build() {
    auto timeline = std::make_shared<Timeline>();
    timeline->totalFrames = totalFrames_;
    timeline->labels = labels_;
    for (const auto& c : children_) {
        TimelinePlacement p;
        p.name = c.instanceName;
        p.firstFrame = c.firstFrame;
        p.lastFrame = c.lastFrame;
        p.keys = c.keys;
        // Weak: an instance may outlive the library; then its children come up empty.
        p.create = [target = c.target, stand = c.shownName()]() -> DisplayObjectPtr {
            // lock() also keeps the symbol alive until instantiate() returns. Both captures are
            // copies, so the function does not need this ClipSymbol when it runs.
            if (auto symbol = target.lock()) return instantiate(*symbol);
            return placeholder(stand);
        };
        timeline->placements.push_back(std::move(p));
    }
    timeline_ = std::move(timeline);
}

DisplayObjectPtr ClipSymbol::make() const {
    std::shared_ptr<Clip> clip;
    if (!className_.empty()) {
        clip = ClassRegistry::make(className_);
        // make() runs for each instance, so the flag keeps this to one log line for the symbol. A
        // registered factory that returns null ends up here too.
        if (!clip && !reportedUnregistered_) {
            reportedUnregistered_ = true;
            Log::write("[Library] symbol \"" + name() + "\" is linked to class " + className_ +
                       ", which is not registered; it is made as a plain clip");
        }
    }
    if (!clip) clip = std::make_shared<Clip>();
    clip->setSymbolName(name());
    clip->setTimeline(timeline_);
    if (stopped_) clip->stop();
    // Runs last, so that a linked class finds its name, timeline and stopped state already set.
    clip->initialize();
    return clip;
}

}  // namespace engine
