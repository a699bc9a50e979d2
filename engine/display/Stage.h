#pragma once

#include <memory>

#include "engine/display/Container.h"
#include "engine/events/KeyEvent.h"

namespace engine {

class ArtCache;
class Clip;

// The root of the shown tree, in design units (1280 x 768 unless set), and the place where
// pointer and key input enters it. It keeps what its tree shares while it is drawn: the
// pointer position, how it renders and its cache of rasterised art, so that two stages share
// nothing.
class Stage : public Container {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 768;

    Stage(int width = kDefaultWidth, int height = kDefaultHeight);
    ~Stage() override;
    Stage* asStage() override { return this; }

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    double frameRate() const { return frameRate_; }
    void setFrameRate(double r) { frameRate_ = r; }

    // The last pointer position on this stage, in stage units.
    Point pointer() const { return pointer_; }
    // How this stage's tree is drawn; its art cache is the one below.
    RenderContext& renderContext() { return render_; }
    const RenderContext& renderContext() const { return render_; }
    // The rasterised art of this stage's tree (its warming worker stops when the stage goes).
    ArtCache& artCache() const { return *artCache_; }

    // Pointer input in stage units. The target is the topmost visible object whose painted pixels
    // are under the point; over and out follow it; a click is a down and an up on the same object.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // Key input, dispatched on the stage; returns false when a listener suppressed the default.
    bool key(Key key, int code = 0);
    // Application notices (activate, deactivate, exiting), dispatched on the stage.
    void application(const char* type);

    // The pointer target at a stage point (the stage itself when nothing else is hit).
    DisplayObject* targetAt(Point p);
    // The object under the pointer now, and whether it wants the hand cursor.
    DisplayObject* pointerTarget() const { return over_.lock().get(); }
    bool handCursor() const;

    // Whether the object (with its subtree) paints a stage point, honouring visibility and masks.
    static bool paintsPoint(const DisplayObject& o, Point stagePoint);

    // Tick phases, in the order the runtime calls them.
    void advanceTimelines();
    void broadcastEnterFrame();
    void runFrameScripts();

private:
    struct Hit {
        bool painted = false;
        DisplayObject* target = nullptr;
    };
    static Hit hit(DisplayObject& o, Point stagePoint);
    void updateOver(Point p);
    void collectClips(DisplayObject& o, std::vector<std::shared_ptr<Clip>>& out);

    int width_;
    int height_;
    Point pointer_;
    std::unique_ptr<ArtCache> artCache_;
    RenderContext render_;
    double frameRate_ = 30;
    std::weak_ptr<DisplayObject> over_;
    std::weak_ptr<DisplayObject> pressed_;
    // Reused by the tick phases, so that a tick allocates no list of clips.
    std::vector<std::shared_ptr<Clip>> clips_;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace engine
