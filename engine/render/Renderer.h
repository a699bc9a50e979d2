#pragma once

#include <cairo.h>

#include <optional>
#include <vector>

#include "engine/display/BlendMode.h"
#include "engine/geom/ColorTransform.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/ArtCache.h"
#include "engine/render/RenderContext.h"

namespace engine {

class DisplayObject;
class Raster;

// Draws display trees with Cairo: transforms, alpha, colour transforms, blend modes, masks, filters.
// The screen, rasters and printed pages all go through here, so what is measured is what is seen.
//
// The top object is drawn as it is on its own: `matrix`, `color` and `blend` take the place of its
// own placement, alpha and colour transform, blend mode, filters, mask and visibility (so an
// invisible tracking drawing can still be measured). Below it every object uses its own.
// Colour transforms work per pixel on unpremultiplied colour, exact to the integer, and only where
// the object painted. Erase removes pixels of the nearest Layer ancestor; with none, it removes
// pixels of the raster in drawInto and draws nothing on a screen or page. Filter sizes are stage
// pixels. A tree on a stage draws with that stage's render context and art cache; a tree off any
// stage draws as the default context says, with an art cache of its own for that one draw.
class Renderer {
public:
    // Draws `object` and its subtree onto `cr` with `matrix` (followed by cr's own matrix) as the
    // object's whole transform. Render the stage with Matrix::scaling(windowW / 1280, windowH / 768).
    static void render(cairo_t* cr, const DisplayObject& object, const Matrix& matrix = {},
                       const ColorTransform& color = {}, BlendMode blend = BlendMode::Normal);
    // The same into a raster, the blend mode applied against the raster's pixels, optionally
    // clipped to a rectangle in raster pixels.
    static void drawInto(Raster& raster, const DisplayObject& object, const Matrix& matrix,
                         const ColorTransform& color, BlendMode blend, std::optional<Rectangle> clip);
    // The rasters drawInto() would take from the art cache for `object` with `matrix` into a
    // raster of `size` pixels, to be made ahead (ArtCache::hold) before that drawing is needed.
    static std::vector<ArtCache::Ahead> artAhead(const DisplayObject& object, const Matrix& matrix, Point size);
};

}  // namespace engine
