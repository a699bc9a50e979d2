#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/geom/Rectangle.h"

typedef struct _RsvgHandle RsvgHandle;

namespace engine {

// A parsed SVG file (librsvg). Files are loaded once per path and shared; a missing or malformed
// file writes one debug-log line naming it and the fault, and gives a document that shows nothing.
// Element ids are given without the leading '#'; "" means the whole document.
class SvgDocument {
public:
    struct Geometry {
        Rectangle ink;      // painted bounds, strokes included
        Rectangle logical;  // bounds of the shapes without their strokes
    };

    // The shared document for a path (loaded on first use; failures are kept and not retried).
    static std::shared_ptr<const SvgDocument> load(const std::string& path);
    // A document parsed from text (not shared); `name` appears in log lines.
    static std::shared_ptr<const SvgDocument> fromData(std::string_view svg, const std::string& name);
    // The shared document for a path if it loads, without a log line when it does not (for work
    // done ahead of need, off the game thread: the game's own load reports the fault).
    static std::shared_ptr<const SvgDocument> loadAhead(const std::string& path);
    // Forgets the shared documents (tests; assets changed on disk).
    static void clearLoaded();

    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    const std::string& name() const { return name_; }
    bool ok() const { return handle_ != nullptr; }
    // A number unique to this document for as long as the process runs (cache keys).
    uint64_t serial() const { return serial_; }
    // The document's size in document units (its width/height or viewBox).
    double width() const { return width_; }
    double height() const { return height_; }

    bool hasElement(const std::string& id) const;
    // Bounds in document units; none when the document failed or the element is unknown (logged
    // once per element).
    std::optional<Geometry> geometry(const std::string& id) const;
    // The same, measured ahead of need: nothing is logged and a failure is not kept.
    std::optional<Geometry> geometryAhead(const std::string& id) const;
    // Draws the element (or the whole document) in document units under cr's current matrix.
    void draw(cairo_t* cr, const std::string& id) const;
    // The same for long work off the game thread: drawn from a parse of the document made for
    // this drawing alone, so that the game thread never waits for it (and no second parse is
    // kept in memory).
    void drawAhead(cairo_t* cr, const std::string& id) const;

private:
    SvgDocument(std::string name, RsvgHandle* handle, std::string data = {});
    std::optional<Geometry> measure(const std::string& id, bool quiet) const;
    static RsvgHandle* open(const std::string& path, std::string& fault);
    static RsvgHandle* openData(std::string_view svg, std::string& fault);
    static std::shared_ptr<const SvgDocument> parsed(RsvgHandle* handle, const std::string& name,
                                                     const std::string& fault, std::string data = {});

    std::string name_;
    RsvgHandle* handle_;
    uint64_t serial_;
    double width_ = 0, height_ = 0;
    // Where the viewBox starts, in pixels: drawing there keeps the document's user-space origin
    // (0, 0) at the art's origin, so art drawn around (0, 0) keeps its registration point.
    double originX_ = 0, originY_ = 0;
    // A document may be measured or drawn from a worker thread as well as the game thread.
    mutable std::mutex mutex_;
    std::string data_;  // the text of a document not read from a file, for drawAhead()
    mutable std::set<std::string> reportedMissing_;
    // Measuring an element lays out the document: each is measured once.
    mutable std::map<std::string, std::optional<Geometry>, std::less<>> geometries_;
};

}  // namespace engine
