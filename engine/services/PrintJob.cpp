/*
 * Collects pages while a job is started and turns them into one PDF when it is sent. Each page is
 * captured as a raster or a cairo recording, so the PDF is built later without looking at the live
 * tree. Bitmap pages can also be drawn beforehand, whole or in parts, into a TakenPage that the
 * caller keeps. Both forms of send() take the pages out through takePages(), which ends the job,
 * then run print() and report(); print() returns its failures instead of logging them, so it can
 * run on the worker.
 */
#include "engine/services/PrintJob.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/PaintedPieces.h"
#include "engine/display/Raster.h"
#include "engine/render/Renderer.h"
#include "engine/render/TreeSignature.h"
#include "engine/services/Folders.h"
#include "engine/services/PrintQueue.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"

namespace engine {

// What one page shows, taken when it was added.
struct PrintJob::Page {
    double width = 0, height = 0;      // the part of the page it covers, in points
    std::shared_ptr<const Raster> bitmap;  // a bitmap page, drawn at pointsPerPixel
    double pointsPerPixel = 1;
    // Owned by the page and released in its destructor; stays null for a bitmap page.
    cairo_surface_t* recording = nullptr;  // a vector page, as drawn

    ~Page() {
        if (recording) cairo_surface_destroy(recording);
    }
};

// The pages of a sent job and where they go; shared by the thread that builds the PDF and the
// one that writes it.
struct PrintJob::Pages {
    // Held by reference, so the folders must outlive a job waiting in the queue, even when the
    // PrintJob itself is gone.
    const Folders& folders;
    std::string name;
    double pageWidth, pageHeight;
    std::vector<std::unique_ptr<Page>> list;
};

namespace {

cairo_status_t append(void* pdf, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(pdf)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Where the run of pieces from `from` ends: about 1 / `parts` of the page's area that the pieces
// cover (at least one piece; all that are left for one part).
size_t PrintJob::runEnd(const std::vector<std::shared_ptr<DisplayObject>>& pieces, size_t from,
                        const DisplayObject& tree, const Rectangle& area, int parts) {
    if (parts <= 1 || from >= pieces.size()) return pieces.size();
    std::vector<double> covered;
    double total = 0;
    for (auto& piece : pieces) {
        Rectangle box = piece->getBounds(&tree).intersection(area);
        covered.push_back(box.isEmpty() ? 0 : box.width * box.height);
        total += covered.back();
    }
    // The limit is a share of all the pieces, not of those left, so there may be more runs than
    // `parts`. Covered areas of 10, 30, 20 and 40 in two parts give a limit of 50: the run from 0
    // takes 10 + 30 and ends at 2, the next takes only 20 and ends at 3, the last takes 40. When
    // nothing is covered the limit is 0 and one run takes every piece left.
    double run = 0;
    size_t to = from;
    while (to < pieces.size() && (to == from || run + covered[to] <= total / parts)) run += covered[to++];
    return to;
}

PrintJob::PrintJob(const Folders& folders, Options options, PrintQueue* queue)
    : folders_(folders), options_(std::move(options)), queue_(queue) {}

// Defined here because the vector of unique_ptr needs the complete Page to delete it, and the
// header only declares that type.
PrintJob::~PrintJob() = default;

bool PrintJob::start() {
    if (options_.printer == "none") {
        Log::write("[PrintJob] no printer: the print job did not start");
        return false;
    }
    pages_.clear();
    started_ = true;
    return true;
}

bool PrintJob::addPage(const DisplayObject& tree, const Rectangle& area, double scale, bool asBitmap) {
    if (!started_) {
        Log::write("[PrintJob] addPage: the print job has not started");
        return false;
    }
    // Written as !(scale > 0) so that NaN is refused along with zero and negative scales; infinity
    // is caught by isfinite.
    if (area.isEmpty() || !(scale > 0) || !std::isfinite(scale)) {
        Log::write("[PrintJob] addPage: nothing to print in that area");
        return false;
    }
    try {
        // Pushed only once it is captured, so a throw leaves the earlier pages in place and the
        // job still started.
        pages_.push_back(asBitmap ? snapshotBitmap(tree, area, scale) : recordVector(tree, area, scale));
    } catch (const std::exception& e) {
        Log::write(std::string("[PrintJob] addPage failed: ") + e.what());
        return false;
    }
    return true;
}

std::unique_ptr<PrintJob::Page> PrintJob::recordVector(const DisplayObject& tree, const Rectangle& area,
                                                       double scale) const {
    auto page = std::make_unique<Page>();
    page->width = area.width * scale;
    page->height = area.height * scale;
    cairo_rectangle_t extents{0, 0, options_.pageWidth, options_.pageHeight};
    page->recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(page->recording);
    cairo_rectangle(cr, 0, 0, page->width, page->height);
    cairo_clip(cr);
    try {
        // The area's corner moves to the origin before scaling: with area.x 50 and scale 2, x = 60
        // in the tree lands at 20 points.
        Renderer::render(cr, tree, Matrix::translation(-area.x, -area.y).then(Matrix::scaling(scale, scale)));
    } catch (...) {
        // The recording is freed with `page`, but the context has no owner and must be destroyed
        // by hand before the exception leaves.
        cairo_destroy(cr);
        throw;
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
    return page;
}

PrintJob::BitmapPlacement PrintJob::bitmapPlacement(const Rectangle& area, double scale) const {
    // At 300 dpi a pixel is 72 / 300 = 0.24 points, so scale 1 gives about 4.17 pixels per unit
    // and an area 100 wide needs 417 pixels, rounded up to keep the far edge. A resolution below 1
    // counts as 1, which also rules out dividing by zero.
    double pointsPerPixel = 72 / std::max(options_.bitmapDpi, 1.0);
    double pixels = scale / pointsPerPixel;
    return {Matrix::translation(-area.x, -area.y).then(Matrix::scaling(pixels, pixels)),
            int(std::ceil(area.width * pixels)), int(std::ceil(area.height * pixels)), pointsPerPixel};
}

std::vector<ArtCache::Ahead> PrintJob::bitmapPageArt(const DisplayObject& tree, const Rectangle& area,
                                                     double scale) const {
    if (area.isEmpty() || !(scale > 0) || !std::isfinite(scale)) return {};
    BitmapPlacement at = bitmapPlacement(area, scale);
    return Renderer::artAhead(tree, at.matrix, {double(at.width), double(at.height)});
}

std::shared_ptr<Raster> PrintJob::pageBitmap(const BitmapPlacement& at) {
    auto bitmap = std::make_shared<Raster>(at.width, at.height, true, 0);
    if (bitmap->disposed()) throw std::runtime_error("the page is too large for a bitmap");
    return bitmap;
}

std::shared_ptr<Raster> PrintJob::drawnPage(const DisplayObject& tree, const BitmapPlacement& at) {
    auto bitmap = pageBitmap(at);
    Renderer::drawInto(*bitmap, tree, at.matrix, {}, BlendMode::Normal, std::nullopt);
    // Completes pending cairo drawing, so the pixels are ready for a later reader, possibly on the
    // worker thread.
    cairo_surface_flush(bitmap->surface());
    return bitmap;
}

std::unique_ptr<PrintJob::Page> PrintJob::snapshotBitmap(const DisplayObject& tree, const Rectangle& area,
                                                         double scale) const {
    BitmapPlacement at = bitmapPlacement(area, scale);
    auto page = std::make_unique<Page>();
    page->width = area.width * scale;
    page->height = area.height * scale;
    page->pointsPerPixel = at.pointsPerPixel;
    page->bitmap = drawnPage(tree, at);
    return page;
}

PrintJob::TakenPage PrintJob::takeBitmapPage(const DisplayObject& tree, const Rectangle& area, double scale) const {
    if (area.isEmpty() || !(scale > 0) || !std::isfinite(scale)) return {};
    try {
        return {drawnPage(tree, bitmapPlacement(area, scale)), area, scale, treeSignature(tree), 0, true};
    } catch (const std::exception& e) {
        Log::write(std::string("[PrintJob] the page could not be taken ahead: ") + e.what());
        return {};
    }
}

PrintJob::Part PrintJob::takeBitmapPart(TakenPage& taken, DisplayObject& tree, const Rectangle& area, double scale,
                                        int parts) const {
    if (area.isEmpty() || !(scale > 0) || !std::isfinite(scale)) {
        taken = {};
        return Part::Failed;
    }
    // Compared before whole() is asked, so even a finished page is emptied when the tree has
    // changed since its first part. Another area or scale is not reported as a change: the page
    // just counts as not started and is replaced below.
    uint64_t signature = treeSignature(tree);
    bool started = taken.bitmap && taken.area == area && taken.scale == scale;
    if (started && taken.signature != signature) {
        taken = {};
        return Part::Changed;
    }
    if (started && taken.whole()) return Part::Whole;
    try {
        BitmapPlacement at = bitmapPlacement(area, scale);
        if (!started) taken = {pageBitmap(at), area, scale, signature, 0, false};
        PaintedPieces pieces(tree);
        // The list is rebuilt on each call, so the index kept in `taken` relies on the signature
        // check above to mean the same pieces.
        size_t from = taken.pieces, to = runEnd(pieces.list(), from, tree, area, parts);
        {
            // The pieces outside the run hidden for the drawing (a page taken at once hides none).
            PaintedPieces::Shown shown(pieces, from, to);
            Renderer::drawInto(*taken.bitmap, tree, at.matrix, {}, BlendMode::Normal, std::nullopt);
        }
        taken.pieces = to;
        taken.complete = to >= pieces.size();
    } catch (const std::exception& e) {
        Log::write(std::string("[PrintJob] the page could not be taken ahead: ") + e.what());
        taken = {};
        return Part::Failed;
    }
    if (!taken.complete) return Part::Taken;
    cairo_surface_flush(taken.bitmap->surface());
    return Part::Whole;
}

bool PrintJob::addPage(const TakenPage& taken) {
    if (!started_) {
        Log::write("[PrintJob] addPage: the print job has not started");
        return false;
    }
    // Only wholeness is checked here; the caller has to compare the signature, area and scale with
    // what it wants printed.
    if (!taken.whole()) return false;
    BitmapPlacement at = bitmapPlacement(taken.area, taken.scale);
    auto page = std::make_unique<Page>();
    page->width = taken.area.width * taken.scale;
    page->height = taken.area.height * taken.scale;
    page->pointsPerPixel = at.pointsPerPixel;
    page->bitmap = taken.bitmap;
    pages_.push_back(std::move(page));
    return true;
}

// Ends the job in either case: after a send without pages, start() is needed again before a page
// can be added.
bool PrintJob::takePages(std::shared_ptr<Pages>& pages) {
    if (!started_ || pages_.empty()) {
        Log::write(started_ ? "[PrintJob] send: no page to print" : "[PrintJob] send: the print job has not started");
        started_ = false;
        pages_.clear();
        return false;
    }
    pages = std::make_shared<Pages>(Pages{folders_, options_.name, options_.pageWidth, options_.pageHeight, {}});
    pages->list = std::move(pages_);
    pages_.clear();
    started_ = false;  // a sent job is over
    return true;
}

PrintJob::Outcome PrintJob::print(const Pages& pages) {
    std::string pdf;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(&append, &pdf, pages.pageWidth, pages.pageHeight);
    cairo_t* cr = cairo_create(surface);
    for (const auto& page : pages.list) {
        cairo_save(cr);
        // The clip is in points, so it is set before the scale to bitmap pixels. It also trims the
        // rounding up: 417 pixels at 0.24 cover 100.08 points, cut back to 100. Save and restore
        // keep both from reaching the next page.
        cairo_rectangle(cr, 0, 0, page->width, page->height);
        cairo_clip(cr);
        if (page->bitmap) {
            cairo_scale(cr, page->pointsPerPixel, page->pointsPerPixel);
            cairo_set_source_surface(cr, page->bitmap->surface(), 0, 0);
        } else {
            cairo_set_source_surface(cr, page->recording, 0, 0);
        }
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing sends the rest of the PDF through append(), so `pdf` is complete only after this,
    // and the surface's status is read afterwards.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return {std::nullopt, std::string("[PrintJob] cannot write the pages: ") + cairo_status_to_string(status)};
    Outcome outcome;
    std::string name = pages.folders.freeName(Folder::Prints, pages.name + ".pdf");
    bool written = pages.folders.write(Folder::Prints, name, pdf, nullptr, &outcome.failure);
    if (written) outcome.path = pages.folders.path(Folder::Prints) / name;
    return outcome;
}

void PrintJob::report(int pages, const Outcome& outcome) {
    if (!outcome.failure.empty()) Log::write(outcome.failure);
    if (outcome.path) Trace::emit("printed", {{"path", outcome.path->string()}, {"pages", pages}});
}

std::optional<std::filesystem::path> PrintJob::send() {
    std::shared_ptr<Pages> pages;
    if (!takePages(pages)) return std::nullopt;
    Outcome outcome = print(*pages);
    report(int(pages->list.size()), outcome);
    return outcome.path;
}

bool PrintJob::send(Done done) {
    std::shared_ptr<Pages> pages;
    if (!takePages(pages)) return false;
    // The closure holds the pages itself and calls only static methods, so it does not need the
    // PrintJob. The count is read before the pages are released, because the Finish runs without
    // them.
    auto work = [pages, done = std::move(done)]() mutable -> PrintQueue::Finish {
        Outcome outcome = print(*pages);
        int count = int(pages->list.size());
        pages.reset();  // the page rasters are freed here, off the game thread
        return [count, done, outcome] {
            report(count, outcome);
            if (done) done(outcome.path);
        };
    };
    // Without a queue both halves run here, so `done` is called before send() returns.
    if (queue_)
        queue_->add(std::move(work));
    else
        work()();
    // True means the job was handed over, not that a file exists; a failed write reaches `done` as
    // an empty path.
    return true;
}

}  // namespace engine
