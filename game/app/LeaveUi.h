#pragma once

#include <memory>

#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/events/KeyEvent.h"

namespace game {

class RootScene;

// The leave-and-resume dialog: the leave panel asks whether to exit (back or menu key), the resume
// panel waits for a tap after a trip to the background, with the sound off until then. It also
// tracks whether the application is in the background, which the root scene's preloader waits
// for. Linked to the symbol "LeaveUi" (children `shade`, `resume_ui`, `leave_ui`), which the root
// scene's timeline places once; the root scene takes it out and starts it with init().
class LeaveUi : public engine::Clip {
public:
    static constexpr const char* EVENT_RESUME_OPEN = "LEAVEUI_RESUME_OPEN";
    static constexpr const char* EVENT_LEAVE_OPEN = "LEAVEUI_LEAVE_OPEN";
    static constexpr const char* EVENT_RESUME_CLOSE = "LEAVEUI_RESUME_CLOSE";
    static constexpr const char* EVENT_LEAVE_CLOSE = "LEAVEUI_LEAVE_CLOSE";
    static constexpr double DESIGN_WIDTH = 800;
    static constexpr double DESIGN_HEIGHT = 480;

    ~LeaveUi() override;
    void initialize() override;

    // Sizes both panels from the design size (both 0: 95 % of the stage width; one 0: the other
    // by the design's proportions), hides the dialog and starts listening to the application's
    // keys, deactivation, activation and exit.
    void init(engine::Stage& stage, RootScene& host, double width = 0, double height = 0);
    // The host is going: the dialog leaves the stage and stops listening.
    void release();

    bool resumeOn = false;
    bool backgroundMode = false;

    double dialogWidth() const { return width_; }
    double dialogHeight() const { return height_; }
    double widthRatio() const { return width_ / DESIGN_WIDTH; }
    double heightRatio() const { return height_ / DESIGN_HEIGHT; }

private:
    void setTexts();
    void putOnTop();
    void notify(const char* type);
    void openResume();
    void openLeave();
    void closeResume(engine::Event&);
    void onYes(engine::Event&);
    void onNo(engine::Event&);
    void onKey(engine::KeyEvent& e);
    void onDeactivate(engine::Event&);
    void onActivate(engine::Event&);
    void onExiting(engine::Event&);
    void onAdded(engine::Event&);
    void onRemoved(engine::Event&);
    bool advertsSupported() const;
    std::shared_ptr<engine::DisplayObject> part(const char* path) const;

    std::weak_ptr<engine::DisplayObject> stage_;
    RootScene* host_ = nullptr;
    double width_ = 0;
    double height_ = 0;
    double stageWidth_ = 0;
    double stageHeight_ = 0;
};

}  // namespace game
