#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"
#include "game/utils/ClipTimeline.h"
#include "game/ui/care/RubDetector.h"

namespace game {

class ProgressBar;

// The three nail steps on the ten nails `t1` ... `t10` of the stage's hand, in order: cutting
// (press each nail with the clipper `tool5`; its tip `tN.t1` falls off), filing (`tool6`) and the
// buffing step (`tool7`), both rubbed 25 times per nail. A nail shows frame 1 uncut, 2 cut,
// 3 filed, 4 buffed. Each step reports its label when the tenth nail is done.
class UIGame1_Zhijia : public engine::Clip {
public:
    static constexpr int NAILS = 10;
    static constexpr int RUBS = 25;
    static constexpr double CLIP_Y = 46;  // where the cut-off tip rests in its nail
    static constexpr double RUB_LOW = 1;
    static constexpr double RUB_HIGH = 15;
    static constexpr int LOOPED = 1000000;

    // What the two rubbing steps differ in.
    struct RubStep {
        int startFrame;
        const char* tool;
        const char* sound;
        int doneFrame;
        const char* label;
    };
    static constexpr RubStep FILING{2, "tool6", "mocaSound", 3, "mozhijia"};
    static constexpr RubStep BUFFING{3, "tool7", "XiFaSound", 4, "dala"};
    static constexpr const char* CUTTING_LABEL = "jianzhijia";
    static constexpr const char* CUTTING_TOOL = "tool5";

    ~UIGame1_Zhijia() override;
    void initialize() override;

    // Each starts its step with the stage screen's tools and progress bar; "stepComplete" goes to
    // `eventMc`, or to the screen when none is given.
    void jianzhijiaWorkInit(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc = nullptr);
    void mozhijiaWorkInit(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc = nullptr);
    void dalaWorkInit(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc = nullptr);

    // Nails finished in the running step, and one nail's rub count in a rubbing step.
    int count() const { return count_; }
    int num(int nail) const { return num_.at(nail - 1); }

private:
    void start(engine::Event&);
    void bind(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc);
    void prepareRubbing(const RubStep& step);
    void startRubbing(const RubStep& step);
    void onNailDown(engine::PointerEvent&);
    void cut(int i);
    void tipFallen(int i);
    void onMove(engine::PointerEvent&);
    bool rubNail(int i, const engine::DisplayObject& hitMc);
    void finishRubbing();
    void stopListening();
    void report(const std::string& label);

    std::shared_ptr<engine::Clip> nail(int i) const;
    std::shared_ptr<engine::DisplayObject> tip(int i) const;
    std::shared_ptr<engine::Clip> progress(int i) const;
    std::shared_ptr<engine::DisplayObject> hint(int i) const;
    std::shared_ptr<engine::DisplayObject> screenChild(const std::string& name) const;
    std::shared_ptr<ProgressBar> bar() const;
    void showGroup(const char* name, bool shown) const;
    void restTip(int i) const;

    RubDetector rub_{RUB_LOW, RUB_HIGH};
    std::array<int, NAILS> num_{};
    int count_ = 0;
    const RubStep* rubbing_ = nullptr;  // the rubbing step that runs, if any
    ClipTimeline snap_;                 // the clipper's snap on its child `t`
    std::weak_ptr<engine::Container> game1Mc_;
    std::weak_ptr<engine::DisplayObject> eventMc_;
    std::weak_ptr<engine::DisplayObject> stage_;
};

}  // namespace game
