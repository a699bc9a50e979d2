#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Timeline.h"
#include "engine/library/JsonFields.h"
#include "engine/library/Symbol.h"

namespace engine {

class SymbolReader;

// A timeline clip: frames, labels, children placed per frame span with key frames, and an
// optional linked C++ class (see ClassRegistry). Every instance shares one Timeline, built once
// the library has resolved the children's symbols.
class ClipSymbol : public Symbol {
public:
    struct Child {
        std::string label;         // names the child in messages
        std::string instanceName;
        std::string symbolName;    // the library symbol it shows, or
        SymbolPtr own;             // one defined in place (or an art "ref")
        std::weak_ptr<Symbol> target;  // set by resolve; empty when unknown or cut off a cycle
        int firstFrame = 1;
        int lastFrame = 0;         // 0 until read() knows the clip's length
        std::vector<TimelineKey> keys;

        // What an instance of this child is called when it cannot be made.
        const std::string& shownName() const { return own ? own->name() : symbolName; }
    };
    using Finder = std::function<SymbolPtr(const std::string& name)>;
    using Report = std::function<void(const std::string& line)>;

    // Children that are malformed are reported to the fields' warnings and left out. Throws
    // std::runtime_error when the clip itself is malformed.
    static std::shared_ptr<ClipSymbol> read(std::string name, JsonFields& fields, SymbolReader& reader);
    // A clip with one empty frame: what stands in for a symbol that could not be read.
    static std::shared_ptr<ClipSymbol> empty(std::string name, std::string file);

    const std::string& className() const { return className_; }
    std::vector<Child>& children() { return children_; }
    const std::vector<Child>& children() const { return children_; }
    const std::vector<FrameLabel>& labels() const { return labels_; }

    // Points each child at its symbol; an unknown name is reported and the child shows an empty
    // clip. Then build() makes the shared timeline (after any cycles were cut).
    void resolve(const Finder& find, const Report& report);
    void build();

    // An instance of the linked class when it is registered (else a plain Clip, logged once),
    // with the timeline set and initialize() called.
    DisplayObjectPtr make() const override;

private:
    using Symbol::Symbol;
    void readChildren(const nlohmann::json& list, JsonFields& fields, SymbolReader& reader);
    void finishLength(std::optional<int> totalFrames);

    std::string className_;
    bool stopped_ = false;  // made standing on frame 1 (a slot or a grid that code moves)
    int totalFrames_ = 1;
    std::vector<FrameLabel> labels_;
    std::vector<Child> children_;
    std::shared_ptr<const Timeline> timeline_;
    mutable bool reportedUnregistered_ = false;
};

}  // namespace engine
