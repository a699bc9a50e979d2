#pragma once

#include <mutex>

namespace engine {

class ArtCache;
class LayerSnapshots;

// What a display object needs to know while it draws its own content.
struct RenderContext {
    // Draw SVG art from rasters cached per scale (off only to measure what the cache buys).
    bool artCache = true;
    // Where the rasters are kept: the stage's cache (a tree off any stage gets one for the draw).
    ArtCache* cache = nullptr;
    // Drawing a frame for the eye: art that is moving may be shown from a nearby raster. Off when
    // drawing into a raster the program reads back, which always gets exact pixels.
    bool screen = false;
    // Layers a screen frame draws from a picture of them while they move (none elsewhere).
    const LayerSnapshots* snapshots = nullptr;
    // Set while bands of one frame are drawn side by side on threads: what is not safe to share
    // (lazily made caches, text, the art cache) is used under this lock, and pixels drawn from are
    // read through views of their own (SourceView).
    std::mutex* sideBySide = nullptr;
    // That lock while bands run side by side; no lock otherwise.
    std::unique_lock<std::mutex> lockShared() const {
        return sideBySide ? std::unique_lock(*sideBySide) : std::unique_lock<std::mutex>();
    }
};

}  // namespace engine
