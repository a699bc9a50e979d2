#pragma once

#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "game/utils/DrawOrErase.h"

namespace game {

class UIGamePage1;

// A care step played by rubbing a tool over the hand until a layer of the clip's `con` is fully
// applied ("draw") or rubbed away ("erase"), measured by the coverage engine. The members of the
// family differ only in their layers, tools, sounds, labels and what they hide at the end.
class CoverageStep : public engine::Clip {
public:
    static constexpr int LOOP_COUNT = 1000000;

    // What one mode of the step uses.
    struct Step {
        std::string target;  // path of the layer from the clip ("con", "con.paopaoMc")
        int tool = 0;        // the screen's tool1 ... tool8
        std::string sound;   // looping step sound, "" for none
        std::string label;   // reported with "stepComplete"
        bool cutEffects = false;  // stop the effect channel before the step starts
    };

    void initialize() override;

    // Starts the step of `mode` on the screen's tools and progress bar; the label goes to
    // `eventTarget`, or to the screen when none is given.
    void workInit(UIGamePage1& screen, const std::string& mode = "draw",
                  std::shared_ptr<engine::DisplayObject> eventTarget = nullptr);

    bool running() const { return running_; }
    const std::string& drawOrEraseStr() const { return drawOrEraseStr_; }
    const DrawOrErase* drawOrErase() const { return drawOrErase_.get(); }

protected:
    // The step of a mode.
    virtual Step stepFor(const std::string& mode) const = 0;
    // The clip's look when it first comes on the stage.
    virtual void start() = 0;
    // Hides what the finished step leaves hidden.
    virtual void hideAtEnd() = 0;
    // Sends the label; the toner fades first.
    virtual void report();
    void dispatchLabel();

    std::shared_ptr<engine::DisplayObject> con() const { return getChildByName("con"); }
    std::shared_ptr<engine::DisplayObject> currentMc() const { return currentMc_; }

private:
    void onAdded(engine::Event& e);
    void onProcess(engine::Event& e);
    void onComplete(engine::Event& e);
    void listenTo(bool on);

    std::weak_ptr<UIGamePage1> game1Mc_;
    std::weak_ptr<engine::DisplayObject> eventMc_;
    std::shared_ptr<engine::DisplayObject> currentMc_;
    std::shared_ptr<engine::DisplayObject> toolMc_;
    std::string drawOrEraseStr_;
    std::string soundStr_;
    std::string dispatchStr_;
    // Kept after completion: the engine reports from inside its own tick.
    std::unique_ptr<DrawOrErase> drawOrErase_;
    bool running_ = false;
};

}  // namespace game
