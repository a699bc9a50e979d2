#include "engine/services/PrintJob.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/display/Raster.h"
#include "engine/render/Renderer.h"
#include "engine/services/Folders.h"
#include "engine/util/Log.h"
#include "engine/util/Trace.h"

namespace engine {

PrintJob::PrintJob(const Folders& folders, Options options) : folders_(folders), options_(std::move(options)) {}

PrintJob::~PrintJob() { end(); }

void PrintJob::end() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

cairo_status_t PrintJob::append(void* pdf, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(pdf)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool PrintJob::start() {
    if (options_.printer == "none") {
        Log::write("[PrintJob] no printer: the print job did not start");
        return false;
    }
    end();
    pdf_.clear();
    pages_ = 0;
    surface_ = cairo_pdf_surface_create_for_stream(&PrintJob::append, &pdf_, options_.pageWidth, options_.pageHeight);
    cr_ = cairo_create(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        Log::write(std::string("[PrintJob] cannot start: ") + cairo_status_to_string(cairo_status(cr_)));
        end();
        return false;
    }
    return true;
}

bool PrintJob::addPage(const DisplayObject& tree, const Rectangle& area, double scale, bool asBitmap) {
    if (!cr_) {
        Log::write("[PrintJob] addPage: the print job has not started");
        return false;
    }
    if (area.isEmpty() || !(scale > 0) || !std::isfinite(scale)) {
        Log::write("[PrintJob] addPage: nothing to print in that area");
        return false;
    }
    try {
        cairo_save(cr_);
        cairo_rectangle(cr_, 0, 0, area.width * scale, area.height * scale);
        cairo_clip(cr_);
        asBitmap ? drawBitmap(tree, area, scale) : drawVector(tree, area, scale);
        cairo_restore(cr_);
    } catch (const std::exception& e) {
        cairo_restore(cr_);
        Log::write(std::string("[PrintJob] addPage failed: ") + e.what());
        return false;
    }
    cairo_show_page(cr_);
    ++pages_;
    return true;
}

void PrintJob::drawVector(const DisplayObject& tree, const Rectangle& area, double scale) {
    Renderer::render(cr_, tree, Matrix::translation(-area.x, -area.y).then(Matrix::scaling(scale, scale)));
}

void PrintJob::drawBitmap(const DisplayObject& tree, const Rectangle& area, double scale) {
    double pointsPerPixel = 72 / std::max(options_.bitmapDpi, 1.0), pixels = scale / pointsPerPixel;
    Raster bitmap(int(std::ceil(area.width * pixels)), int(std::ceil(area.height * pixels)), true, 0);
    if (bitmap.disposed()) throw std::runtime_error("the page is too large for a bitmap");
    Renderer::drawInto(bitmap, tree, Matrix::translation(-area.x, -area.y).then(Matrix::scaling(pixels, pixels)), {},
                       BlendMode::Normal, std::nullopt);
    cairo_scale(cr_, pointsPerPixel, pointsPerPixel);
    cairo_set_source_surface(cr_, bitmap.surface(), 0, 0);
    cairo_paint(cr_);
}

std::optional<std::filesystem::path> PrintJob::send() {
    if (!cr_ || pages_ == 0) {
        Log::write(cr_ ? "[PrintJob] send: no page to print" : "[PrintJob] send: the print job has not started");
        end();
        return std::nullopt;
    }
    cairo_surface_finish(surface_);
    cairo_status_t status = cairo_surface_status(surface_);
    end();
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::write(std::string("[PrintJob] cannot write the pages: ") + cairo_status_to_string(status));
        return std::nullopt;
    }
    std::string name = folders_.freeName(Folder::Prints, options_.name + ".pdf");
    if (!folders_.write(Folder::Prints, name, pdf_)) return std::nullopt;
    auto path = folders_.path(Folder::Prints) / name;
    Trace::emit("printed", {{"path", path.string()}, {"pages", pages_}});
    return path;
}

}  // namespace engine
