/*
 * Loads the symbol files, links clips to the symbols they place, then makes instances and lists
 * the art a clip frame needs. The constructor works in a fixed order: read the files, index
 * symbols by name and class, resolve children, cut cycles, build timelines. Later lookups try the
 * symbol name first and the linked class second. Problems found while loading are logged and kept
 * for check(), while failures to make an instance are only logged and answered with an empty clip.
 * Art lists are worked out on first request and cached under a mutex.
 */
#include "engine/library/Library.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <tuple>

#include "engine/library/ArtSymbol.h"
#include "engine/library/ClassRegistry.h"
#include "engine/library/ClipSymbol.h"
#include "engine/library/SymbolReader.h"
#include "engine/util/Guarded.h"
#include "engine/util/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A listing error ends the walk without throwing. The files found before it are still returned,
// and readAll() reads them after reporting the error.
std::vector<fs::path> symbolFiles(const fs::path& dir, std::error_code& ec) {
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::follow_directory_symlink, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    // Directory order is unspecified; sorting settles which of two symbols with the same name
    // counts as the first and is kept.
    std::sort(files.begin(), files.end());
    return files;
}

// States of a clip in cutCycles(). Unvisited must stay 0, because looking up a clip not yet in the
// marks map creates a zero entry. OnPath means the clip is an ancestor of the one being walked, or
// that one itself; Done means everything below it has been walked.
enum Mark { Unvisited = 0, OnPath, Done };

}  // namespace

Library::Library(const fs::path& symbolsDir, const fs::path& artDir) {
    readAll(symbolsDir, artDir);
    linkClips();
}

Library::~Library() = default;

void Library::report(const std::string& line) {
    Log::write(line);
    problems_.push_back(line);
}

void Library::readAll(const fs::path& symbolsDir, const fs::path& artDir) {
    std::error_code ec;
    if (!fs::is_directory(symbolsDir, ec)) return report("[Library] symbol folder " + symbolsDir.string() + " not found");
    auto files = symbolFiles(symbolsDir, ec);
    if (ec) report("[Library] symbol folder " + symbolsDir.string() + " cannot be listed: " + ec.message());
    SymbolReader reader(artDir.string(), [this](const std::string& line) { report(line); });
    for (const auto& file : files) reader.readFile(file);
    all_ = reader.all();
    index(reader.named());
}

void Library::index(const std::vector<SymbolPtr>& named) {
    for (const auto& s : named) {
        auto [it, added] = byName_.emplace(s->name(), s);
        if (!added) {
            report("[Library] " + s->file() + ": symbol \"" + s->name() + "\" is defined again (first in " +
                   it->second->file() + "); the first is kept");
            // Skipping the rest keeps the duplicate out of byClass_ too, so a class name cannot
            // lead to a symbol that lost its own name.
            continue;
        }
        // emplace leaves an existing entry alone, so when two symbols link to one class, the first
        // one read serves it.
        if (auto* clip = dynamic_cast<ClipSymbol*>(s.get()); clip && !clip->className().empty())
            byClass_.emplace(clip->className(), s);
    }
}

// Three full passes, not one loop: cutting cycles follows targets into clips anywhere in the
// library, so all must be resolved first, and timelines are built only when no target will be
// reset any more.
void Library::linkClips() {
    auto find = [this](const std::string& name) -> SymbolPtr {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    };
    auto sink = [this](const std::string& line) { report(line); };
    for (auto& s : all_)
        if (auto* clip = dynamic_cast<ClipSymbol*>(s.get())) clip->resolve(find, sink);
    std::map<const Symbol*, int> marks;
    std::vector<const Symbol*> path;
    // The marks last over the whole loop, so a clip already reached from an earlier one is not
    // walked again.
    for (auto& s : all_)
        if (auto* clip = dynamic_cast<ClipSymbol*>(s.get()); clip && marks[clip] == Unvisited)
            cutCycles(*clip, marks, path);
    for (auto& s : all_)
        if (auto* clip = dynamic_cast<ClipSymbol*>(s.get())) clip->build();
}

// Depth first over the children; a child that leads back to a clip on the path is cut off and
// shows an empty clip, so that no instance contains itself.
void Library::cutCycles(ClipSymbol& clip, std::map<const Symbol*, int>& marks, std::vector<const Symbol*>& path) {
    marks[&clip] = OnPath;
    path.push_back(&clip);
    for (auto& child : clip.children()) {
        auto* inner = dynamic_cast<ClipSymbol*>(child.target.lock().get());
        if (!inner) continue;
        if (marks[inner] == OnPath) {
            // If A places B and B places A, the walk from A reports "A" > "B" > "A" and cuts B's
            // child. Starting at inner leaves out the clips that merely lead into the cycle.
            std::string cycle;
            for (auto it = std::find(path.begin(), path.end(), inner); it != path.end(); ++it)
                cycle += "\"" + (*it)->name() + "\" > ";
            report("[Library] " + clip.file() + ": symbol cycle " + cycle + "\"" + inner->name() + "\"; " +
                   child.label + " of \"" + clip.name() + "\" shows an empty clip");
            child.target.reset();
        } else if (marks[inner] == Unvisited) {
            cutCycles(*inner, marks, path);
        }
    }
    path.pop_back();
    // A clip placed by two parents is Done when the second one reaches it, so sharing is not
    // mistaken for a cycle.
    marks[&clip] = Done;
}

bool Library::has(const std::string& name) const {
    return byName_.count(name) || byClass_.count(name) || ClassRegistry::has(name);
}

bool Library::hasSymbolFor(const std::string& name) const { return byName_.count(name) || byClass_.count(name); }

DisplayObjectPtr Library::create(const std::string& name) const {
    if (auto it = byName_.find(name); it != byName_.end()) return Symbol::instantiate(*it->second);
    if (auto it = byClass_.find(name); it != byClass_.end()) return Symbol::instantiate(*it->second);
    if (ClassRegistry::has(name)) return createUnlinkedClass(name);
    // insert() reports true only for a new name, so repeated requests log once but still get a
    // fresh empty clip each time.
    if (reportedUnknown_.insert(name).second)
        Log::write("[Library] unknown symbol \"" + name + "\"; an empty clip stands in");
    return Symbol::placeholder(name);
}

DisplayObjectPtr Library::createUnlinkedClass(const std::string& className) const {
    static const auto kEmpty = std::make_shared<const Timeline>();
    ClipPtr made;
    guarded("[Library] making class " + className + " failed", [&] {
        auto clip = ClassRegistry::make(className);
        if (!clip) {
            Log::write("[Library] class " + className + " made nothing; an empty clip stands in");
            return;
        }
        clip->setSymbolName(className);
        clip->setTimeline(kEmpty);
        clip->initialize();
        // Set last, so a throw from initialize() leaves made null and the caller gets a
        // placeholder instead of a half-initialized clip.
        made = clip;
    });
    return made ? made : Symbol::placeholder(className);
}

std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> names;
    for (const auto& [name, symbol] : byName_) names.push_back(name);
    return names;
}

std::vector<std::string> Library::check() const {
    // A copy, so the art problems added below do not pile up in problems_ over repeated calls.
    std::vector<std::string> problems = problems_;
    for (const auto& s : all_) s->checkArt(problems);
    return problems;
}

namespace {

// Collects art pieces down a symbol tree, multiplying scales on the way. visited skips a symbol
// already walked at the same scale, and seen drops a piece that different symbols share at one
// scale. A cycle that changes scale each round would get past visited, so the walk depends on
// linkClips() having cut cycles.
struct PieceWalk {
    Library::Keys keys;
    std::vector<ArtCache::WarmPiece> pieces;
    std::set<std::tuple<std::string, std::string, double>> seen;
    std::set<std::pair<const Symbol*, double>> visited;

    // `scale`: the placements' scales down to this symbol (a piece is drawn at that scale).
    void symbol(const Symbol& s, double scale) {
        if (!visited.insert({&s, scale}).second) return;
        if (auto* art = dynamic_cast<const ArtSymbol*>(&s)) {
            if (seen.insert({art->path(), art->elementId(), scale}).second)
                pieces.push_back({art->path(), art->elementId(), art->fromTopLeft(), scale});
        } else if (auto* clip = dynamic_cast<const ClipSymbol*>(&s)) {
            for (const ClipSymbol::Child& c : clip->children()) child(c, scale);
        }
    }
    void child(const ClipSymbol::Child& c, double scale) {
        // A child without keys passes null and keeps its parent's scale.
        if (c.keys.empty() || keys == Library::Keys::First) return placed(c, c.keys.empty() ? nullptr : &c.keys.front(), scale);
        for (const TimelineKey& key : c.keys) placed(c, &key, scale);
    }
    // With a parent scale of 0.5, a key of scaleX -2 and scaleY 1 gives 0.5 * 2 = 1; abs() makes
    // mirrored art count like unmirrored art.
    void placed(const ClipSymbol::Child& c, const TimelineKey* key, double scale) {
        // Art scaled unevenly is warmed at its larger scale.
        if (key) scale *= std::max(std::abs(key->scaleX), std::abs(key->scaleY));
        if (!(scale > 0)) return;  // a child shrunk to nothing shows no art
        if (c.own) return symbol(*c.own, scale);
        if (auto target = c.target.lock()) symbol(*target, scale);
    }
};

}  // namespace

std::vector<ArtCache::WarmPiece> Library::artPiecesAt(const std::string& symbol, const std::string& label) const {
    auto* clip = dynamic_cast<const ClipSymbol*>(symbolFor(symbol));
    if (!clip) return {};
    auto at = std::find_if(clip->labels().begin(), clip->labels().end(), [&](const FrameLabel& l) { return l.name == label; });
    return at == clip->labels().end() ? std::vector<ArtCache::WarmPiece>{} : artPiecesAt(symbol, at->frame);
}

// The lock is not held during the walk, so two threads may both build the same list; emplace then
// keeps the first and both return that one. Results are copied out while the lock is held.
std::vector<ArtCache::WarmPiece> Library::artPiecesAt(const std::string& symbol, int frame, Keys keys) const {
    auto* clip = dynamic_cast<const ClipSymbol*>(symbolFor(symbol));
    if (!clip) return {};
    std::tuple key{symbol, frame, keys};
    {
        std::lock_guard lock(piecesMutex_);
        if (auto found = pieces_.find(key); found != pieces_.end()) return found->second;
    }
    PieceWalk walk{keys};
    for (const ClipSymbol::Child& c : clip->children())
        if (c.firstFrame <= frame && (c.lastFrame == 0 || frame <= c.lastFrame)) walk.child(c, 1);
    std::lock_guard lock(piecesMutex_);
    return pieces_.emplace(std::move(key), std::move(walk.pieces)).first->second;
}

std::vector<FrameLabel> Library::labelsOf(const std::string& symbol) const {
    auto* clip = dynamic_cast<const ClipSymbol*>(symbolFor(symbol));
    if (!clip) return {};
    std::vector<FrameLabel> labels = clip->labels();
    // Stable, so labels on the same frame keep the clip's own order.
    std::stable_sort(labels.begin(), labels.end(), [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    return labels;
}

// Null also for a registered class without a symbol. The pointer is borrowed from the library and
// must not outlive it.
const Symbol* Library::symbolFor(const std::string& name) const {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second.get();
    if (auto it = byClass_.find(name); it != byClass_.end()) return it->second.get();
    return nullptr;
}

}  // namespace engine
