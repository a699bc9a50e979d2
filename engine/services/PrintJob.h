#pragma once

#include <cairo.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/geom/Rectangle.h"

namespace engine {

class DisplayObject;
class Folders;

// A print job in the manner of a print dialog: start() (fails without a printer, as a cancelled
// dialog does), addPage() for each page, send(). The pages go into one PDF in the prints folder,
// drawn by the same renderer as the screen. Traces `printed` {path, pages}. Failures are logged
// and reported by the return values.
class PrintJob {
public:
    struct Options {
        std::string printer = "file";  // "none": there is no printer
        double pageWidth = 595.28;     // points (A4)
        double pageHeight = 841.89;
        std::string name = "print";    // the file is <name>.pdf, or "<name> 2.pdf", ... when taken
        double bitmapDpi = 300;        // resolution of pages printed as a bitmap
    };

    PrintJob(const Folders& folders, Options options);
    explicit PrintJob(const Folders& folders) : PrintJob(folders, Options{}) {}
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    bool start();
    double pageWidth() const { return options_.pageWidth; }
    double pageHeight() const { return options_.pageHeight; }

    // One page showing `area` of `tree` (in the tree's own space, its own transform not applied)
    // at the page's top-left corner, scaled by `scale`; `asBitmap` rasterises it first.
    bool addPage(const DisplayObject& tree, const Rectangle& area, double scale = 1, bool asBitmap = false);
    int pages() const { return pages_; }
    // Writes the PDF; its path, or nothing when the job had not started, had no page or failed.
    std::optional<std::filesystem::path> send();

private:
    void drawVector(const DisplayObject& tree, const Rectangle& area, double scale);
    void drawBitmap(const DisplayObject& tree, const Rectangle& area, double scale);
    void end();
    static cairo_status_t append(void* pdf, const unsigned char* data, unsigned int length);

    const Folders& folders_;
    Options options_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::string pdf_;
    int pages_ = 0;
};

}  // namespace engine
