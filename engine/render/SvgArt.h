#pragma once

#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/render/SvgDocument.h"

namespace engine {

class ArtRaster;

// Where an element's own coordinates start.
enum class SvgOrigin {
    // The element sits where it sits in the document: the art's (0, 0) is the document's origin.
    Document,
    // The top-left corner of the element's painted bounds is the art's (0, 0).
    ElementTopLeft,
};

// Shows a whole SVG file, or one element of it by id. The art's content bounds are the painted
// bounds of what it shows (strokes included or not, as asked). A whole file always uses the
// document's origin. A file or element that cannot be shown is an empty art (logged once).
// Drawn from a raster cached per device scale unless RenderContext::artCache is off; hit tests
// read the alpha of that raster, so they are pixel-exact in stage units.
class SvgArt : public DisplayObject {
public:
    explicit SvgArt(const std::string& path, std::string elementId = "", SvgOrigin origin = SvgOrigin::Document);
    explicit SvgArt(std::shared_ptr<const SvgDocument> document, std::string elementId = "",
                    SvgOrigin origin = SvgOrigin::Document);
    ~SvgArt() override;

    const std::shared_ptr<const SvgDocument>& document() const { return document_; }
    const std::string& elementId() const { return elementId_; }
    SvgOrigin origin() const { return origin_; }
    // True when there is nothing to show (missing file, malformed file, unknown element).
    bool empty() const { return !shown_; }

    Rectangle contentBounds(bool withStroke) const override;
    bool hitContent(Point local) const override;
    void drawContent(cairo_t* cr, const RenderContext& ctx) const override;
    // The raster a screen frame draws the art from at this device matrix, asked of the cache as
    // drawing asks (so the cache sees the art on screen even where a frame redraws nothing). The
    // frame's drawing at that matrix then uses this raster, whatever the cache took in meanwhile.
    DrawnState drawnState(const RenderContext& ctx, const Matrix& device) const override;
    // The document's transform into the art's own space (a shift for ElementTopLeft).
    Matrix documentToArt() const;

private:
    std::shared_ptr<const SvgDocument> document_;
    std::string elementId_;
    SvgOrigin origin_;
    bool shown_ = false;
    SvgDocument::Geometry geometry_;  // in document units
    mutable Matrix chosenFor_;
    mutable std::weak_ptr<const ArtRaster> chosen_;
    mutable bool chosenVector_ = false;
};

}  // namespace engine
