#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geom/Matrix.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/ArtCache.h"

namespace engine {

class DisplayObject;
class Folders;
class PrintQueue;
class Raster;

// A print job in the manner of a print dialog: start() (fails without a printer, as a cancelled
// dialog does), addPage() for each page, send(). The pages go into one PDF in the prints folder,
// drawn by the same renderer as the screen. Traces `printed` {path, pages}. Failures are logged
// and reported by the return values.
//
// addPage() takes what the page shows at once (a raster for a bitmap page, a recording of the
// drawing for a vector page), so the scene may change afterwards; the PDF is made from that and
// written when the job is sent, on the print queue's worker with send(done).
class PrintJob {
public:
    struct Options {
        std::string printer = "file";  // "none": there is no printer
        double pageWidth = 595.28;     // points (A4)
        double pageHeight = 841.89;
        std::string name = "print";    // the file is <name>.pdf, or "<name> 2.pdf", ... when taken
        double bitmapDpi = 300;        // resolution of pages printed as a bitmap
    };

    // Told on the game thread where the pages were written, or nothing when that failed.
    using Done = std::function<void(const std::optional<std::filesystem::path>&)>;

    // Without a queue, send(done) builds the PDF at once.
    PrintJob(const Folders& folders, Options options, PrintQueue* queue = nullptr);
    explicit PrintJob(const Folders& folders) : PrintJob(folders, Options{}) {}
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool start();
    // False when start() will fail for want of a printer.
    bool hasPrinter() const { return options_.printer != "none"; }
    double pageWidth() const { return options_.pageWidth; }
    double pageHeight() const { return options_.pageHeight; }

    // One page showing `area` of `tree` (in the tree's own space, its own transform not applied)
    // at the page's top-left corner, scaled by `scale`; `asBitmap` rasterises it first.
    bool addPage(const DisplayObject& tree, const Rectangle& area, double scale = 1, bool asBitmap = false);
    // A bitmap page taken ahead of the job while the frame has time, at once or a part at a time
    // over several ticks: addPage(taken) then adds it without drawing, once it is whole, when the
    // tree still has `signature` (treeSignature) and the area and scale are those asked for.
    struct TakenPage {
        std::shared_ptr<Raster> bitmap;  // never drawn into again once whole (a sent job reads it)
        Rectangle area;
        double scale = 0;
        uint64_t signature = 0;  // of the tree when the first part was taken
        size_t pieces = 0;       // how many of the tree's pieces are drawn so far
        bool complete = false;
        bool whole() const { return bitmap && complete; }
    };
    TakenPage takeBitmapPage(const DisplayObject& tree, const Rectangle& area, double scale) const;
    // What takeBitmapPart() did.
    enum class Part {
        Taken,    // a part was taken; more are to come
        Whole,    // the page is whole (the last part was taken now or before)
        Changed,  // the tree changed since the first part: `taken` is emptied, nothing drawn
        Failed,   // nothing to take, or the drawing failed (logged): `taken` is emptied
    };
    // Takes the next part of the page into `taken`, about 1 / `parts` of it (1: all that is left).
    // The parts are runs of the tree's pieces in the order it paints them (its children, and
    // inside children that paint straight onto the page with no look of their own, their
    // children), each drawn with the other pieces hidden for the moment: drawn one after the
    // other onto one bitmap they paint exactly the pixels the tree drawn at once does. An empty
    // `taken`, or one of another area or scale, starts a new page in a new bitmap.
    Part takeBitmapPart(TakenPage& taken, DisplayObject& tree, const Rectangle& area, double scale, int parts) const;
    bool addPage(const TakenPage& taken);
    int pages() const { return int(pages_.size()); }
    // The art rasters addPage(tree, area, scale, true) will draw from, to be made ahead of it
    // (ArtCache::hold) so that the page is taken without rasterising.
    std::vector<ArtCache::Ahead> bitmapPageArt(const DisplayObject& tree, const Rectangle& area, double scale) const;
    // Writes the PDF; its path, or nothing when the job had not started, had no page or failed.
    std::optional<std::filesystem::path> send();
    // Builds and writes the PDF on the queue's worker; on a later tick it is traced and `done` is
    // told. False (and `done` never called) when the job had not started or had no page. The job
    // may be destroyed at once.
    bool send(Done done);

private:
    struct Page;
    struct Pages;

    std::unique_ptr<Page> recordVector(const DisplayObject& tree, const Rectangle& area, double scale) const;
    // Where a bitmap page's pixels come from: the tree's matrix and the bitmap's size.
    struct BitmapPlacement {
        Matrix matrix;
        int width, height;
        double pointsPerPixel;
    };
    BitmapPlacement bitmapPlacement(const Rectangle& area, double scale) const;
    static std::shared_ptr<Raster> pageBitmap(const BitmapPlacement& at);
    // The tree drawn at once into a new page bitmap.
    static std::shared_ptr<Raster> drawnPage(const DisplayObject& tree, const BitmapPlacement& at);
    static size_t runEnd(const std::vector<std::shared_ptr<DisplayObject>>& pieces, size_t from,
                         const DisplayObject& tree, const Rectangle& area, int parts);
    std::unique_ptr<Page> snapshotBitmap(const DisplayObject& tree, const Rectangle& area, double scale) const;
    // Where the pages were written, and what went wrong on the way (logged by report()).
    struct Outcome {
        std::optional<std::filesystem::path> path;
        std::string failure;
    };

    bool takePages(std::shared_ptr<Pages>& pages);
    // Builds and writes the PDF; on any thread.
    static Outcome print(const Pages& pages);
    // Logs and traces it; on the game thread.
    static void report(int pages, const Outcome& outcome);

    const Folders& folders_;
    Options options_;
    PrintQueue* queue_;
    bool started_ = false;
    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace engine
