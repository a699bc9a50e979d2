/*
 * Holds an offscreen cairo surface over one box of device space, hands it out for drawing or
 * per-pixel work, and composites it back in the same place. The device offset set by the
 * constructor lets drawing and paintOnto() both use the target's coordinates, while row() counts
 * from the top of the box. Code that writes through row() must end with pixelsChanged(), since
 * cairo may otherwise go on using stale pixels.
 */
#include "engine/render/DeviceSurface.h"

#include "engine/render/Premultiplied.h"

namespace engine {

DeviceSurface::DeviceSurface(cairo_surface_t* target, PixelBox box, Kind kind) : box_(box) {
    if (box.empty()) return;
    switch (kind) {
        case Kind::LikeTarget:
            surface_ = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR_ALPHA, box.width, box.height);
            break;
        case Kind::Pixels: surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height); break;
        case Kind::Coverage: surface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, box.width, box.height); break;
    }
    // Cairo reports failure through an error surface, not a null pointer; dropping it leaves cr_
    // null, so ok() is false as for an empty box.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    // Device point (box.x, box.y) is the surface's first pixel.
    cairo_surface_set_device_offset(surface_, -box.x, -box.y);
    cr_ = cairo_create(surface_);
}

DeviceSurface::~DeviceSurface() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

uint32_t* DeviceSurface::row(int y) const {
    // Pending drawing has to land in memory before the pixels are touched directly.
    cairo_surface_flush(surface_);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_) +
                                       y * cairo_image_surface_get_stride(surface_));
}

void DeviceSurface::applyColorTransform(const ColorTransform& color) {
    for (int y = 0; y < box_.height; ++y) {
        uint32_t* p = row(y);
        for (int x = 0; x < box_.width; ++x) {
            // Unpainted pixels stay clear, whatever the offsets say.
            if ((p[x] >> 24) == 0) continue;
            p[x] = Premultiplied::fromArgb(color.apply(Premultiplied::toArgb(p[x])));
        }
    }
    pixelsChanged();
}

void DeviceSurface::paintOnto(cairo_t* target, cairo_operator_t op, double alpha, const DeviceSurface* mask) const {
    cairo_save(target);
    // With the matrix reset, surface pixels land one to one on device pixels.
    cairo_identity_matrix(target);
    cairo_rectangle(target, box_.x, box_.y, box_.width, box_.height);
    // Operators that also clear where the source is empty would otherwise reach beyond the box.
    cairo_clip(target);
    if (mask) {
        if (alpha < 1) {
            // cairo_mask has no alpha of its own: fold it into the source.
            cairo_push_group(target);
            cairo_set_source_surface(target, surface_, 0, 0);
            cairo_paint_with_alpha(target, alpha);
            cairo_pop_group_to_source(target);
        } else {
            cairo_set_source_surface(target, surface_, 0, 0);
        }
        // Set after the group is popped, so that op acts on the target and not inside the group.
        cairo_set_operator(target, op);
        cairo_mask_surface(target, mask->surface_, 0, 0);
    } else {
        cairo_set_operator(target, op);
        cairo_set_source_surface(target, surface_, 0, 0);
        cairo_paint_with_alpha(target, alpha);
    }
    cairo_restore(target);
}

}  // namespace engine
