#pragma once

#include <cairo.h>

#include <optional>

#include "engine/display/BlendMode.h"
#include "engine/geom/ColorTransform.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/RenderContext.h"

namespace engine {

class DisplayObject;
class Raster;

// Draws display trees with Cairo: transforms, alpha, colour transforms, blend modes, masks, filters.
// The screen, rasters and printed pages all go through here, so what is measured is what is seen.
class Renderer {
public:
    // Draws `object` and its subtree onto `cr` with `matrix` as the object's whole transform (its
    // own x, y, scale and rotation are not applied again) and the colour transform over everything.
    static void render(cairo_t* cr, const DisplayObject& object, const Matrix& matrix = {},
                       const ColorTransform& color = {}, BlendMode blend = BlendMode::Normal);
    // The same into a raster, optionally clipped to a rectangle in raster pixels.
    static void drawInto(Raster& raster, const DisplayObject& object, const Matrix& matrix,
                         const ColorTransform& color, BlendMode blend, std::optional<Rectangle> clip);

    static RenderContext& context();
};

}  // namespace engine
