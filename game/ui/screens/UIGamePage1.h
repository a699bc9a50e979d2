#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"
#include "game/ui/widgets/IdleNudge.h"
#include "game/ui/widgets/ProgressBar.h"

namespace game {

// The hand-care stage at the root label "game2". The step menu `bsMc` shows the button of the
// next care step; pressing it starts that step's activity on the hand `handMc`, and the label the
// activity reports ("stepComplete") names the next menu frame. After the last step the curtain
// (game id 2, badge 2) leads to "game3". The nail steps run on the screen zoomed in.
class UIGamePage1 : public engine::Clip {
public:
    // Where the screen is authored and where each zoom-out returns.
    static constexpr double HOME_X = 630, HOME_Y = 469, HOME_SCALE = 1;
    static constexpr double ZOOM_X = 700, ZOOM_Y = 510, ZOOM_SCALE = 1.28;
    static constexpr double ZOOM_SECONDS = 0.3;
    // The menu's frame while a step runs: no button.
    static constexpr int RUNNING_FRAME = 20;
    static constexpr int LAST_BUTTON_FRAME = 13;

    void initialize() override;

    // The tools tool1 ... tool8, the progress bar `tsMc`, the hand and the step menu.
    std::shared_ptr<engine::DisplayObject> tool(int n) const;
    std::shared_ptr<ProgressBar> tsMc() const { return getChild<ProgressBar>("tsMc"); }
    std::shared_ptr<engine::Clip> handMc() const { return getChild<engine::Clip>("handMc"); }
    std::shared_ptr<engine::Clip> bsMc() const { return getChild<engine::Clip>("bsMc"); }

    // The menu frame pressed last.
    int stepNum = 1;

private:
    void onAdded(engine::Event& e);
    void wireMenu();
    void restClipper();
    void menuDown(engine::PointerEvent& e);
    void menuOver(engine::PointerEvent& e);
    void menuOut(engine::PointerEvent& e);
    void startStep(int frame);
    // Makes the art of the step that the button at `frame` starts on the art cache's worker.
    void warmStep(int frame);
    void startCoverage(const std::string& clip, const std::string& mode);
    void startNailStep(int frame);
    void startTool(const std::string& clip);
    void onStepComplete(engine::Event& e);
    // The menu frame that follows a label; 0 for the end of the stage, -1 for a label not in the table.
    int nextFrame(const std::string& label) const;
    void showMenu(int frame);
    void zoom(double x, double y, double scale);
    // The reward over the hand when a step ends, larger at the end of the stage.
    void celebrate(bool large);
    // Where the idle nudge points: the next step's button, or the running step's open work.
    std::optional<IdleNudge::Target> nudgeTarget() const;
    void endStage();
    std::shared_ptr<engine::Clip> activity(const std::string& name) const;
};

}  // namespace game
