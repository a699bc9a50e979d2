#pragma once

#include <cairo.h>

namespace engine {

// The pixels of an image surface to draw from. Cairo counts the uses of an image drawn from
// without atomics, so drawings running side by side on threads each read the same pixels through
// a surface of their own (made without copying); otherwise the surface itself is used.
class SourceView {
public:
    SourceView(cairo_surface_t* surface, bool own) : surface_(surface) {
        if (!own || !surface) return;
        cairo_surface_t* view = cairo_image_surface_create_for_data(
            cairo_image_surface_get_data(surface), cairo_image_surface_get_format(surface),
            cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
            cairo_image_surface_get_stride(surface));
        if (cairo_surface_status(view) == CAIRO_STATUS_SUCCESS) {
            double x, y;
            cairo_surface_get_device_offset(surface, &x, &y);
            cairo_surface_set_device_offset(view, x, y);
            surface_ = own_ = view;
        } else {
            cairo_surface_destroy(view);
        }
    }
    ~SourceView() {
        if (own_) cairo_surface_destroy(own_);
    }
    SourceView(const SourceView&) = delete;
    SourceView& operator=(const SourceView&) = delete;

    cairo_surface_t* get() const { return surface_; }

private:
    cairo_surface_t* surface_;
    cairo_surface_t* own_ = nullptr;
};

}  // namespace engine
