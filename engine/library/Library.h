#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/render/ArtCache.h"
#include "engine/library/Symbol.h"

namespace engine {

class ClipSymbol;

// The symbol library: every symbol of the symbol files (*.json under a folder and its
// sub-folders, read in path order), with the art they use under an art folder. Instances are
// made by symbol name or by the name of the class a clip is linked to, or by the name of a
// registered class that has no symbol at all. Whatever cannot be made is logged and replaced by
// an empty clip: a missing or malformed file, an unknown name, a reference to a symbol that
// contains itself.
class Library {
public:
    Library(const std::filesystem::path& symbolsDir, const std::filesystem::path& artDir);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // True for a symbol name, a class that a symbol is linked to, or a registered class.
    bool has(const std::string& name) const;
    // True for a symbol name or a class that a symbol is linked to: an instance made by this
    // name gets a timeline from the symbol files (a registered class alone starts empty).
    bool hasSymbolFor(const std::string& name) const;
    // A new instance by symbol name, else by linked class name (the first symbol linked to it),
    // else by registered class (empty timeline); clips get their timeline, then initialize().
    // Never null: an unknown name is logged once and gives an empty clip.
    DisplayObjectPtr create(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> create(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(create(name));
    }

    std::vector<std::string> symbolNames() const;
    // The art a clip shows at one of its labels: that of the children placed on the label's
    // frame, with all the art their symbols contain (what code adds at run time is not known),
    // each piece once for every scale its placements put it at. Empty for an unknown symbol or label.
    // Each list is made once and kept: a screen's list walks every placement of every symbol it
    // holds (the nail-art screen's 2,000 pieces take a millisecond or two).
    std::vector<ArtCache::WarmPiece> artPiecesAt(const std::string& symbol, const std::string& label) const;
    // Where a tweened placement puts its art: at its first key only (where it first stands), or
    // at each of its keys (where it passes and comes to rest).
    enum class Keys { First, Every };
    std::vector<ArtCache::WarmPiece> artPiecesAt(const std::string& symbol, int frame, Keys keys = Keys::First) const;
    // The frame labels of a clip symbol in frame order (none for an unknown one).
    std::vector<FrameLabel> labelsOf(const std::string& symbol) const;
    // The problems found while loading (each was logged once), then every art reference that does
    // not open: a missing or malformed SVG file, an element id it does not have.
    std::vector<std::string> check() const;

private:
    void readAll(const std::filesystem::path& symbolsDir, const std::filesystem::path& artDir);
    void index(const std::vector<SymbolPtr>& named);
    void linkClips();
    void cutCycles(ClipSymbol& clip, std::map<const Symbol*, int>& marks, std::vector<const Symbol*>& path);
    void report(const std::string& line);
    DisplayObjectPtr createUnlinkedClass(const std::string& className) const;
    const Symbol* symbolFor(const std::string& name) const;

    std::vector<SymbolPtr> all_;                 // every symbol, those defined in place included
    std::map<std::string, SymbolPtr> byName_;
    std::map<std::string, SymbolPtr> byClass_;
    std::vector<std::string> problems_;
    mutable std::set<std::string> reportedUnknown_;
    mutable std::mutex piecesMutex_;
    mutable std::map<std::tuple<std::string, int, Keys>, std::vector<ArtCache::WarmPiece>> pieces_;
};

}  // namespace engine
