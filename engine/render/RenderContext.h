#pragma once

namespace engine {

// What a display object needs to know while it draws its own content.
struct RenderContext {
    // Draw SVG art from rasters cached per scale (off only to measure what the cache buys).
    bool artCache = true;
};

}  // namespace engine
