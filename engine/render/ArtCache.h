#pragma once

#include <cstddef>
#include <cstdint>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/ArtRaster.h"

namespace engine {

class LateRelease;
class SvgDocument;

// Rasterised SVG art. Each piece of art (document, element, placement) keeps rasters made at the
// exact device scales and sub-pixel phases it was shown at, so art at rest is copied pixel for
// pixel. While a scale or position keeps changing (a zoom, a tween) the screen is served the
// nearest raster already made, resampled; once a placement holds for two frames its exact raster
// is made. The budget counts pixels; rasters used in the last second are never dropped for it.
class ArtCache {
public:
    // Pixels (48 MB of ARGB32) for a screen at stage size; a window of a larger scale gets this
    // times its scale squared, as it draws the same art in that many more pixels.
    static constexpr size_t kDefaultBudget = size_t(12) << 20;
    // Rasters larger than this on a side are not cached; such art is drawn from the vector.
    static constexpr int kMaxSide = 4096;
    static constexpr double kKeepMs = 1000;

    // Where art lands: its scale from art units to pixels and the sub-pixel part of its origin.
    struct Placement {
        double scaleX = 1, scaleY = 1;
        double phaseX = 0, phaseY = 0;
    };
    enum class Use {
        Screen,  // a frame on screen: the nearest raster while the placement moves
        Live,    // a frame of a running screen: as Screen, and big art with no raster yet is made on
                 // the worker, answered with none meanwhile (drawn from its vector this frame)
        Exact,   // pixels the program reads back (rasters, shots): always the exact raster
        Hit,     // a hit test: any raster within about 1 % of the scale
    };

    // A piece of art to make ahead of need: an element of an SVG file ("" for the whole file),
    // starting at its painted top-left corner or at the document's origin, drawn at `scale` times
    // the scale the pieces are warmed at (its placement's scale within the symbol it is part of).
    struct WarmPiece {
        std::string path;
        std::string element;
        bool fromTopLeft = true;
        double scale = 1;
    };
    // Where warmed art is drawn: on the screen (times the screen's scale) or into rasters the
    // program reads back in stage units (the coverage engine's reference).
    enum class WarmFor { Screen, Stage };
    // Rasters smaller than this many pixels cost less to make than a frame can spare thinking
    // about them; only bigger art is made ahead.
    static constexpr double kWarmMinPixels = 256 * 256;
    // Scales within this log-ratio (both axes summed) resample cheaply and look alike.
    static constexpr double kNearScale = 0.1;
    // Rasters of this many pixels keep a document busy for milliseconds: the worker draws them
    // from a parse of its own rather than keep the game thread waiting for the document.
    static constexpr double kOwnParsePixels = 512 * 512;
    // A frame makes this many rasters for the screen itself; past them, art that has a raster at
    // another scale is made on the worker while that one serves (a zoom that stops holds a dozen
    // small pieces at a new scale at once).
    static constexpr int kMakesPerFrame = 2;

    explicit ArtCache(size_t maxPixels = kDefaultBudget);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // Loads, measures and rasterises these pieces (those of at least `minPixels` pixels) on a
    // worker thread at the screen's scale times `scale` (the scale they are drawn at on the
    // stage), so that a screen entered later finds its art made. What the worker made is taken in
    // on the game thread; the pixels are exactly those the game thread would make.
    // Art made ahead and not yet drawn is dropped for the budget only after the art already drawn.
    void warm(std::vector<WarmPiece> pieces, double minPixels = kWarmMinPixels, double scale = 1,
              WarmFor target = WarmFor::Screen);
    // The same for art that comes at a tap (a cover, a curtain): made on the worker at the
    // screen's scale and kept, over the budget, until release(). Returns the hold to release.
    int keep(std::vector<WarmPiece> pieces, double scale = 1);
    // A raster to make ahead at a known placement (the art as an SvgArt draws it).
    struct Ahead {
        std::shared_ptr<const SvgDocument> document;
        std::string element;
        Point shift;
        Rectangle ink;
        Placement placement;
    };
    // Makes these rasters on the worker after the work asked for before (the screen's art goes
    // first), and keeps them, over the budget, until release(): a page printed later finds them
    // made. Rasters already made are kept at once. Returns the hold to release.
    int hold(std::vector<Ahead> pieces);
    // The rasters of the hold go back under the budget; those not yet made are not made.
    void release(int hold);
    // Pixels kept over the budget by holds, or by one hold.
    size_t heldPixels() const;
    size_t heldPixels(int hold) const;
    // Device pixels per stage unit on screen (the window's scale), for the art made ahead.
    void setScreenScale(double scale) { screenScale_ = scale; }
    double screenScale() const { return screenScale_; }
    // Waits until every piece asked for is made (tests, benchmarks).
    void finishWarming();
    // Drops the work not yet done and waits for the worker to stop (before the run's end, so that
    // no rasterising outlives the libraries it uses).
    void stopWarming();

    // The element (whole document for "") moved by `shift` into art units, whose painted bounds in
    // art units are `ink`, as a raster for `placement`. Null when there is nothing to show or the
    // raster would be too large.
    std::shared_ptr<const ArtRaster> raster(const SvgDocument& document, const std::string& element, Point shift,
                                            const Rectangle& ink, const Placement& placement, Use use) {
        return raster(document, nullptr, element, shift, ink, placement, use);
    }
    // The same for a shared document: a large raster the screen needs once a placement holds is
    // then made on the worker, the nearest one serving until it is ready.
    std::shared_ptr<const ArtRaster> raster(const std::shared_ptr<const SvgDocument>& document, const std::string& element,
                                            Point shift, const Rectangle& ink, const Placement& placement, Use use) {
        return raster(*document, document, element, shift, ink, placement, use);
    }
    // The exact raster at a scale, phase 0.
    std::shared_ptr<const ArtRaster> raster(const SvgDocument& document, const std::string& element, Point shift,
                                            const Rectangle& ink, double scaleX, double scaleY) {
        return raster(document, element, shift, ink, {scaleX, scaleY}, Use::Exact);
    }

    // Whether the art covers a point (in the art units of `ink`) at this placement, told from a
    // raster already made at a nearby scale where the pixels around the point are all clear, all
    // opaque or all of one translucent fill (a dimming cover); none when only the exact raster
    // can tell.
    std::optional<bool> coversNear(const SvgDocument& document, const std::string& element, Point shift,
                                   const Placement& placement, Point art);

    // A new screen frame starts at `nowMs` of the clock: the placements seen in the frame before
    // become the ones that count as held.
    void beginFrame(double nowMs);

    // How many rasters were made since the cache was created (each miss makes one).
    size_t rasterisations() const { return rasterisations_; }
    // How many the worker made.
    size_t madeAhead() const { return madeAhead_; }
    size_t pixels() const { return pixels_; }
    size_t bytes() const;
    size_t size() const { return lru_.size(); }
    size_t maxPixels() const { return maxPixels_; }
    void setMaxPixels(size_t maxPixels);
    void clear();
    // Lets go of pixels the frame is done with on a thread of the cache's own (freeing a big
    // raster costs the frame milliseconds); the rasters the cache drops go the same way.
    void releaseLater(std::shared_ptr<const void> pixels);

private:
    struct Warmed;
    struct ArtKey {
        uint64_t document;
        std::string element;
        double shiftX, shiftY;
        bool operator==(const ArtKey&) const = default;
    };
    struct ArtKeyHash {
        size_t operator()(const ArtKey& k) const;
    };
    struct Made {
        std::shared_ptr<const ArtRaster> raster;
        double usedMs;
        const ArtKey* art;
        int hold = 0;  // kept over the budget while the hold lasts
        bool drawn = true;  // false for art made ahead until it is first asked for
    };
    using MadeList = std::list<Made>;
    struct Art {
        std::vector<MadeList::iterator> rasters;
        std::vector<Placement> seenBefore, seenNow;  // screen placements of the last two frames
        std::vector<Placement> coming;               // being made on the worker
        long long frame = -1;
    };

    std::shared_ptr<const ArtRaster> make(Art& art, const ArtKey& key, const SvgDocument& document, const Rectangle& ink,
                                          const Placement& placement);
    // Has the worker make the raster next, unless it is coming already.
    void makeOnWorker(Art& art, const std::shared_ptr<const SvgDocument>& shared, const ArtKey& key,
                      const Rectangle& ink, const Placement& placement);
    // `ahead`: off the game thread, where a big raster is drawn from a parse of its own.
    static std::shared_ptr<const ArtRaster> rasterise(const SvgDocument& document, const std::string& element,
                                                      Point shift, const Rectangle& ink, const Placement& placement,
                                                      bool ahead = false);
    // The same on the worker, telling the game thread which document it is drawing.
    std::shared_ptr<const ArtRaster> rasteriseOnWorker(const SvgDocument& document, const std::string& element,
                                                       Point shift, const Rectangle& ink, const Placement& placement);
    std::shared_ptr<const ArtRaster> use(MadeList::iterator made);
    bool heldOnScreen(Art& art, const Placement& placement);
    void trim();
    void trimPass(const std::function<bool(const Made&)>& droppable);
    // Rasters at an even scale and whole pixels, as warming makes them, are listed for the worker,
    // which then does not make again what the cache still holds (screens are warmed more than once).
    using WarmKey = std::tuple<uint64_t, std::string, double, double, double>;
    static std::optional<WarmKey> warmKeyOf(const ArtKey& key, const ArtRaster& raster);
    void listMade(const ArtKey& key, const ArtRaster& raster, bool made);
    bool madeAlready(const WarmKey& key, int hold);
    struct WantedAgain {
        WarmKey key;
        int hold;
    };
    void touchWantedAgain(std::vector<WantedAgain> again);
    MadeList::iterator drop(MadeList::iterator made);

    std::shared_ptr<const ArtRaster> raster(const SvgDocument& document, std::shared_ptr<const SvgDocument> shared,
                                            const std::string& element, Point shift, const Rectangle& ink,
                                            const Placement& placement, Use use);
    void takeWarmed();
    void warmPieces(const std::vector<WarmPiece>& pieces, double scale, double minPixels, int hold = 0);
    void hand(Warmed made);
    int newHold();
    bool holding(int hold);
    void post(std::function<void()> job, bool urgent = false);
    void runJobs();

    std::unique_ptr<LateRelease> lateRelease_;
    size_t maxPixels_;
    size_t pixels_ = 0;
    size_t rasterisations_ = 0;
    long long frame_ = 0;
    int madeThisFrame_ = 0;  // rasters made for the screen on the game thread this frame
    double nowMs_ = 0;
    MadeList lru_;  // most recently used first
    std::unordered_map<ArtKey, Art, ArtKeyHash> arts_;

    std::atomic<double> screenScale_{1};
    std::thread worker_;
    std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    std::atomic<bool> stopWarming_{false};
    std::atomic<bool> warmedWaiting_{false};
    std::atomic<size_t> madeAhead_{0};
    std::atomic<uint64_t> workerDocument_{0};  // the serial of the document the worker draws, 0 when none
    std::mutex warmedMutex_;
    std::vector<Warmed> warmed_;  // made by the worker, not yet taken in
    int lastHold_ = 0;
    std::vector<int> holds_;  // not released; read by the worker under warmedMutex_
    std::set<WarmKey> madeEven_;  // under warmedMutex_
    std::vector<WantedAgain> wantedAgain_;  // under warmedMutex_: art the cache holds, warmed again
};

}  // namespace engine
