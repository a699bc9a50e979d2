#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display/Bitmap.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Raster.h"
#include "engine/display/Stage.h"
#include "engine/geom/Point.h"

namespace game {

// The coverage engine of the rubbing steps. Bound to one layer, it turns the pointer's path into
// strokes that reveal the layer ("draw") or rub it away ("erase"), measures every 3800 ms how
// much of the layer's opaque area the strokes cover, and sends "process" and then, past the
// completion fraction, "complete" on the layer.
//
// The strokes are painted into rasters as they come instead of being kept as a growing pile of
// vector figures: the stroke shape shows a raster in its parent's space and the tracking layer a
// raster in stage space whose pixel grid lines up with the layer's rectangle, so a measurement
// reads exactly the pixels a vector tracking layer would render, and a tick costs the same after
// ten strokes as after ten thousand.
class DrawOrErase {
public:
    static constexpr double CHECK_INTERVAL_MS = 3800;
    static constexpr double RECORD_SHARE = 0.9;
    static constexpr double DRAW_RADIUS = 80;
    static constexpr double ERASE_RADIUS = 30;
    static constexpr uint32_t STROKE_COLOR = 0xFFFFFF;
    // A pixel counts from this alpha on (its ARGB value is above 0x0FFFFFFF).
    static constexpr uint32_t OPAQUE_ALPHA = 16;

    DrawOrErase();
    ~DrawOrErase();
    DrawOrErase(const DrawOrErase&) = delete;
    DrawOrErase& operator=(const DrawOrErase&) = delete;

    // Binds the engine to a layer in "draw" or "erase" mode and starts it. The layer needs a
    // parent (the stroke shape goes there) and a stage (from it or the game's runtime).
    void regsiter(std::shared_ptr<engine::DisplayObject> target, const std::string& mode = "draw");
    // A non-zero radius replaces the current one; in erase mode everything erased so far comes
    // back and a new line starts at the pointer.
    void setRadius(double radius);
    void setAccuracy(int accuracy);
    void setCompletePercent(double completePercent);
    void setId(int id);
    // Releases whatever the engine still holds; harmless when called again.
    void removeAll();
    // Measures now (the stroke handler does it every CHECK_INTERVAL_MS).
    void measure();

    const std::shared_ptr<engine::DisplayObject>& drawMc() const { return drawMc_; }
    const std::string& mode() const { return setMode_; }
    double radius() const { return radius_; }
    int accuracy() const { return accuracy_; }
    double completePercent() const { return completePercent_; }
    int id() const { return id_; }
    long recordNum() const { return recordNum_; }
    double lastCheck() const { return lastCheck_; }
    const engine::Raster* matchBmp() const { return matchBmp_.get(); }
    // The stroke shape (in the layer's parent) and the tracking layer (on the stage); null once released.
    std::shared_ptr<engine::Bitmap> myShape() const { return myShape_.bitmap; }
    std::shared_ptr<engine::Bitmap> drawLayer() const { return drawLayer_.bitmap; }

private:
    // A raster-backed drawing that takes strokes in its parent's coordinates.
    struct Drawing {
        std::shared_ptr<engine::Bitmap> bitmap;
        std::optional<engine::Point> pen;  // the end of the current line
        double lineWidth = 0;
        bool painted = false;  // since the raster was made or last cleared (a clear one is left as it is)

        void clear();
        void circle(engine::Point center, double radius);
        void moveTo(engine::Point p, double width);
        void lineTo(engine::Point p);
        std::optional<engine::Point> pointer() const;
        void release();
    };

    bool erasing() const { return setMode_ == "erase"; }
    void buildReference();
    void buildDrawings(engine::Stage& stage);
    void startLines();
    void onTick(engine::Event&);
    void stroke();
    long coveredSamples();
    void complete();
    void stopHandler();

    std::shared_ptr<engine::DisplayObject> drawMc_;
    std::string setMode_ = "draw";
    double radius_ = DRAW_RADIUS;
    std::unique_ptr<engine::Raster> matchBmp_;
    // What a measurement reads the tracking layer into, kept from one measurement to the next
    // (a fresh raster of the layer's size every few seconds cost a frame its pages).
    std::unique_ptr<engine::Raster> shotBmp_;
    long recordNum_ = 0;
    Drawing myShape_;
    Drawing drawLayer_;
    int accuracy_ = 1;
    double completePercent_ = 0.94;
    int id_ = 1;
    double lastCheck_ = 0;
    std::weak_ptr<engine::Stage> stage_;
    bool listening_ = false;
};

}  // namespace game
