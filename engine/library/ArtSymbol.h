#pragma once

#include <optional>
#include <string>

#include "engine/geom/Point.h"
#include "engine/library/JsonFields.h"
#include "engine/library/Symbol.h"
#include "engine/render/SvgArt.h"

namespace engine {

// A picture from the art folder: a whole SVG file ("hand.svg") or one element of it by id
// ("buttons.svg#play"), with an optional registration point (the point of the art that sits at
// the symbol's origin, so that it turns and scales about it).
class ArtSymbol : public Symbol {
public:
    // From a symbol definition ("svg", "origin", "registration"). Throws std::runtime_error.
    static std::shared_ptr<ArtSymbol> read(std::string name, std::string file, const std::string& artDir,
                                           JsonFields& fields);
    // From a reference "file.svg#id" placed directly as a child.
    static std::shared_ptr<ArtSymbol> fromRef(const std::string& ref, std::string file, const std::string& artDir);

    // The SVG file's path and the element id ("" for the whole file).
    const std::string& path() const { return path_; }
    const std::string& elementId() const { return id_; }
    bool fromTopLeft() const { return origin_ == SvgOrigin::ElementTopLeft; }

    DisplayObjectPtr make() const override;
    void checkArt(std::vector<std::string>& problems) const override;

private:
    using Symbol::Symbol;
    void setRef(const std::string& ref, const std::string& artDir);
    DisplayObjectPtr registered(std::shared_ptr<SvgArt> art) const;

    std::string ref_;   // as written
    std::string path_;
    std::string id_;
    // Elements start at their painted top-left corner unless told otherwise; whole files always
    // use the document's origin.
    SvgOrigin origin_ = SvgOrigin::ElementTopLeft;
    std::optional<Point> registration_;
    bool centred_ = false;  // registration at the centre of the painted bounds
};

}  // namespace engine
