/*
 * Turns SVG files and text into shared documents through librsvg, then measures and draws their
 * elements. A file goes through known(), open() and keep(): parsing runs outside the map's lock,
 * and keep() settles which parse wins when two threads raced. Inside a document, mutex_ guards the
 * handle, the geometry cache and the set of ids already reported. The "ahead" methods serve worker
 * threads: they log nothing and store no failures, so the ordinary calls still find and report
 * them.
 */
#include "engine/render/SvgDocument.h"

#include <librsvg/rsvg.h>

#include <atomic>
#include <filesystem>
#include <map>

#include "engine/util/Log.h"

namespace engine {

namespace {

// Built on first use and shared by the whole process; known(), keep() and clearLoaded() touch it
// only while holding loadedMutex().
std::map<std::string, std::shared_ptr<const SvgDocument>>& loaded() {
    static std::map<std::string, std::shared_ptr<const SvgDocument>> docs;
    return docs;
}

std::mutex& loadedMutex() {
    static std::mutex mutex;
    return mutex;
}

// Null means the path is not in the map. A load that failed is in it, as a document whose ok() is
// false.
std::shared_ptr<const SvgDocument> known(const std::string& path) {
    std::lock_guard lock(loadedMutex());
    auto it = loaded().find(path);
    return it == loaded().end() ? nullptr : it->second;
}

// Keeps the first document stored for a path: two threads may parse it at once.
std::shared_ptr<const SvgDocument> keep(const std::string& path, std::shared_ptr<const SvgDocument> doc) {
    std::lock_guard lock(loadedMutex());
    // For a path already present emplace() inserts nothing and returns the earlier entry, so both
    // racing callers get the same document and serial.
    return loaded().emplace(path, std::move(doc)).first->second;
}

// Counts from 1, so 0 is never handed out; atomic because documents may be made on several
// threads.
uint64_t nextSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

// Takes over `error`, which may be null: the message is copied before the error is freed.
std::string takeMessage(GError* error, const char* fallback) {
    std::string message = error && error->message ? error->message : fallback;
    if (error) g_error_free(error);
    // librsvg messages may end in a line break; a log line must not.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

// librsvg names elements as URL fragments.
std::string fragment(const std::string& id) { return "#" + id; }

// The caller must hold the document's mutex or be the handle's only user.
void render(RsvgHandle* handle, cairo_t* cr, const std::string& id, const RsvgRectangle& viewport) {
    GError* error = nullptr;
    std::string ref = fragment(id);
    bool drawn = id.empty() ? rsvg_handle_render_document(handle, cr, &viewport, &error)
                            : rsvg_handle_render_layer(handle, cr, ref.c_str(), &viewport, &error);
    // Drawing faults repeat every frame; the element was already checked when the art was made.
    if (!drawn && error) g_error_free(error);
}

Rectangle toRectangle(const RsvgRectangle& r) { return {r.x, r.y, r.width, r.height}; }

// The document's size in pixels (its width and height, else its viewBox), and where its
// viewBox starts at that size.
void documentSize(RsvgHandle* handle, double& w, double& h, double& x, double& y) {
    gboolean hasW = false, hasH = false, hasBox = false;
    RsvgLength lw, lh;
    RsvgRectangle box;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
    bool sized = rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
    if (hasBox && box.width > 0 && box.height > 0 && sized) {
        // Scales the viewBox corner to pixels. With viewBox "-50 -20 100 40" at 200 by 80, x = -50
        // * 200 / 100 = -100 and y = -20 * 80 / 40 = -40; drawn from there at double size, the
        // user-space point (0, 0) lands on (0, 0).
        x = box.x * w / box.width;
        y = box.y * h / box.height;
    }
    if (sized) return;
    // Without a usable width and height one viewBox unit counts as one pixel, so the corner needs
    // no scaling.
    if (hasBox) {
        x = box.x;
        y = box.y;
        w = box.width;
        h = box.height;
    } else {
        w = 300;  // the CSS size of a replaced element without one
        h = 150;
    }
}

}  // namespace

// Takes ownership of `handle`. A null handle leaves size and origin at 0.
SvgDocument::SvgDocument(std::string name, RsvgHandle* handle, std::string data)
    : name_(std::move(name)), handle_(handle), serial_(nextSerial()), data_(std::move(data)) {
    if (handle_) documentSize(handle_, width_, height_, originX_, originY_);
}

SvgDocument::~SvgDocument() {
    if (handle_) g_object_unref(handle_);
}

// A null handle still gives a document, so callers get an object to ask rather than a null
// pointer.
std::shared_ptr<const SvgDocument> SvgDocument::parsed(RsvgHandle* handle, const std::string& name,
                                                       const std::string& fault, std::string data) {
    if (!handle) Log::write("[SvgDocument] cannot load " + name + ": " + fault);
    return std::shared_ptr<const SvgDocument>(new SvgDocument(name, handle, std::move(data)));
}

RsvgHandle* SvgDocument::open(const std::string& path, std::string& fault) {
    std::error_code ec;
    // The error_code overload keeps a bad path from throwing; a directory is refused here too.
    if (!std::filesystem::is_regular_file(path, ec)) {
        fault = "no such file";
        return nullptr;
    }
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) fault = takeMessage(error, "not an SVG document");
    else if (error) g_error_free(error);
    return handle;
}

std::shared_ptr<const SvgDocument> SvgDocument::load(const std::string& path) {
    if (auto doc = known(path)) return doc;
    std::string fault;
    RsvgHandle* handle = open(path, fault);
    // Failures are stored as well, so the next load() of this path neither parses nor logs again
    // until clearLoaded().
    return keep(path, parsed(handle, path, fault));
}

std::shared_ptr<const SvgDocument> SvgDocument::loadAhead(const std::string& path) {
    if (auto doc = known(path)) return doc->ok() ? doc : nullptr;
    std::string fault;
    RsvgHandle* handle = open(path, fault);
    // Nothing is stored on failure, which leaves load() to try the file itself and log the fault.
    if (!handle) return nullptr;
    return keep(path, std::shared_ptr<const SvgDocument>(new SvgDocument(path, handle)));
}

RsvgHandle* SvgDocument::openData(std::string_view svg, std::string& fault) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) fault = takeMessage(error, "not an SVG document");
    else if (error) g_error_free(error);
    return handle;
}

std::shared_ptr<const SvgDocument> SvgDocument::fromData(std::string_view svg, const std::string& name) {
    std::string fault;
    RsvgHandle* handle = openData(svg, fault);
    // The text is copied because drawAhead() parses it again, when the caller's view may be gone.
    return parsed(handle, name, fault, std::string(svg));
}

// Documents still held elsewhere live on; the next load() of a path parses the file anew and gives
// it a new serial.
void SvgDocument::clearLoaded() {
    std::lock_guard lock(loadedMutex());
    loaded().clear();
}

bool SvgDocument::hasElement(const std::string& id) const {
    if (!handle_) return false;
    std::lock_guard lock(mutex_);
    return id.empty() || rsvg_handle_has_sub(handle_, fragment(id).c_str());
}

std::optional<SvgDocument::Geometry> SvgDocument::geometry(const std::string& id) const {
    std::lock_guard lock(mutex_);
    if (auto known = geometries_.find(id); known != geometries_.end()) return known->second;
    // A missing result is cached too, so an unknown element is looked up only once by this method.
    return geometries_[id] = measure(id, false);
}

std::optional<SvgDocument::Geometry> SvgDocument::geometryAhead(const std::string& id) const {
    std::lock_guard lock(mutex_);
    if (auto known = geometries_.find(id); known != geometries_.end()) return known->second;
    auto measured = measure(id, true);
    // Only a success is stored; a cached failure would keep geometry() from measuring and logging
    // it.
    if (measured) geometries_[id] = measured;
    return measured;
}

// Expects mutex_ to be held, as geometry() and geometryAhead() do.
std::optional<SvgDocument::Geometry> SvgDocument::measure(const std::string& id, bool quiet) const {
    if (!handle_) return std::nullopt;
    if (!id.empty() && !rsvg_handle_has_sub(handle_, fragment(id).c_str())) {
        // insert() reports true only for a new id, which gives one line per element. A quiet call
        // stops before the insert, so a later loud one still logs.
        if (!quiet && reportedMissing_.insert(id).second) Log::write("[SvgDocument] " + name_ + " has no element #" + id);
        return std::nullopt;
    }
    RsvgRectangle viewport{originX_, originY_, width_, height_}, ink, logical;
    GError* error = nullptr;
    std::string ref = fragment(id);
    if (!rsvg_handle_get_geometry_for_layer(handle_, id.empty() ? nullptr : ref.c_str(), &viewport, &ink, &logical,
                                            &error)) {
        // Needed even when quiet, since takeMessage() also frees the error.
        std::string what = takeMessage(error, "no geometry");
        if (!quiet && reportedMissing_.insert(id).second)
            Log::write("[SvgDocument] cannot measure " + (id.empty() ? name_ : name_ + "#" + id) + ": " + what);
        return std::nullopt;
    }
    return Geometry{toRectangle(ink), toRectangle(logical)};
}

// Holds the lock for the whole drawing, because the handle is shared between threads.
void SvgDocument::draw(cairo_t* cr, const std::string& id) const {
    if (!handle_) return;
    std::lock_guard lock(mutex_);
    render(handle_, cr, id, {originX_, originY_, width_, height_});
}

void SvgDocument::drawAhead(cairo_t* cr, const std::string& id) const {
    if (!handle_) return;
    std::string fault;
    // Text documents are parsed again from data_; for a file data_ is empty and name_ is its path.
    RsvgHandle* own = data_.empty() ? open(name_, fault) : openData(data_, fault);
    // The file changed or went since it was first read: the first parse draws it, as it always did.
    if (!own) return draw(cr, id);
    // No lock is needed: this handle is known to this call alone, and the size and origin are set
    // once in the constructor.
    render(own, cr, id, {originX_, originY_, width_, height_});
    g_object_unref(own);
}

}  // namespace engine
