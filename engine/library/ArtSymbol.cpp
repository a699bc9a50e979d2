/*
 * Turns a reference to SVG art into display objects. Both ways of creating a symbol go through
 * setRef(), which splits the reference into a path and an element id; read() then adds the origin
 * and registration. make() gives the bare art, or the art inside a holder when there is a
 * registration point, or a placeholder when the file or element cannot be used. checkArt() reports
 * such failures as text instead.
 */
#include "engine/library/ArtSymbol.h"

#include <filesystem>
#include <stdexcept>

#include "engine/display/Container.h"
#include "engine/render/SvgDocument.h"

namespace engine {

void ArtSymbol::setRef(const std::string& ref, const std::string& artDir) {
    ref_ = ref;
    // "buttons.svg#play" gives the file "buttons.svg" and the id "play". Without a '#', substr(0,
    // npos) takes the whole text as the file.
    auto hash = ref.find('#');
    std::string file = ref.substr(0, hash);
    id_ = hash == std::string::npos ? "" : ref.substr(hash + 1);
    if (file.empty()) throw std::runtime_error("art reference \"" + ref + "\" names no SVG file");
    if (hash != std::string::npos && id_.empty())
        throw std::runtime_error("art reference \"" + ref + "\" has an empty element id");
    // An absolute file path replaces artDir here. Normalising works on the text alone and does not
    // look at the disk.
    path_ = (std::filesystem::path(artDir) / file).lexically_normal().string();
    if (id_.empty()) origin_ = SvgOrigin::Document;
}

std::shared_ptr<ArtSymbol> ArtSymbol::fromRef(const std::string& ref, std::string file, const std::string& artDir) {
    std::shared_ptr<ArtSymbol> s(new ArtSymbol(ref, std::move(file)));
    s->setRef(ref, artDir);
    return s;
}

std::shared_ptr<ArtSymbol> ArtSymbol::read(std::string name, std::string file, const std::string& artDir,
                                           JsonFields& f) {
    std::shared_ptr<ArtSymbol> s(new ArtSymbol(std::move(name), std::move(file)));
    auto svg = f.optionalText("svg");
    if (!svg) throw std::runtime_error("an art symbol needs \"svg\": \"file.svg\" or \"file.svg#id\"");
    s->setRef(*svg, artDir);
    if (auto origin = f.optionalText("origin")) {
        // "topLeft" changes nothing: an element starts that way already, and a whole file keeps
        // the document origin setRef() gave it.
        if (*origin == "document") s->origin_ = SvgOrigin::Document;
        else if (*origin != "topLeft") throw std::runtime_error("\"origin\" must be \"topLeft\" or \"document\"");
    }
    if (const auto* reg = f.get("registration")) {
        if (reg->is_string() && reg->get<std::string>() == "center") s->centred_ = true;
        else if (auto p = f.optionalNumbers("registration", 2)) s->registration_ = Point{(*p)[0], (*p)[1]};
    }
    return s;
}

DisplayObjectPtr ArtSymbol::make() const {
    auto document = SvgDocument::load(path_);  // a missing or malformed file is logged there, once
    if (!document->ok()) return placeholder(name());
    if (!id_.empty() && !document->geometry(id_)) return placeholder(name());  // logged there, once
    auto art = std::make_shared<SvgArt>(document, id_, origin_);
    art->setSymbolName(name());
    if (!registration_ && !centred_) return art;
    return registered(std::move(art));
}

// The art inside a holder, shifted so that the registration point is the holder's origin.
DisplayObjectPtr ArtSymbol::registered(std::shared_ptr<SvgArt> art) const {
    Point reg = registration_.value_or(Point{});
    // Painted bounds at (10, 20), 100 wide and 40 high, give the centre (60, 40), so the art moves
    // to (-60, -40). The holder keeps that shift apart from the position later given to the
    // returned object.
    if (centred_) {
        Rectangle r = art->contentBounds(false);
        reg = {r.x + r.width / 2, r.y + r.height / 2};
    }
    art->setPosition(-reg.x, -reg.y);
    auto holder = std::make_shared<Container>();
    holder->setSymbolName(name());
    holder->addChild(std::move(art));
    return holder;
}

void ArtSymbol::checkArt(std::vector<std::string>& problems) const {
    auto document = SvgDocument::load(path_);
    std::string where = file() + ": symbol \"" + name() + "\": ";
    // The element is looked for only in a file that loaded, so one missing file gives one problem,
    // not two.
    if (!document->ok()) problems.push_back(where + "cannot load art file " + path_);
    else if (!document->hasElement(id_)) problems.push_back(where + "art file " + path_ + " has no element #" + id_);
}

}  // namespace engine
