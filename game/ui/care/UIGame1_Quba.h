#pragma once

#include <memory>
#include <string>

#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"
#include "game/ui/care/RubDetector.h"

namespace game {

class ProgressBar;

// The callus step on the stage's hand: eight rough spots `b1` ... `b8` that fade a frame at a time
// while the brush `tool4` rubs over them, each with its own progress clip `pBar.pN` and hint
// `tsMc.tN`. Reports "quba" once every spot is gone.
class UIGame1_Quba : public engine::Clip {
public:
    static constexpr const char* LABEL = "quba";
    static constexpr int SPOTS = 8;
    static constexpr double RUB_LOW = 3;
    static constexpr double RUB_HIGH = 15;
    static constexpr const char* TOOL = "tool4";

    ~UIGame1_Quba() override;
    void initialize() override;

    // Starts the step with the stage screen's tool and progress bar; "stepComplete" goes to
    // `eventMc`, or to the screen when none is given.
    void workInit(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc = nullptr);

    // Spots rubbed all the way to the last frame (the frame count of `b1` holds for all).
    int clearedSpots() const;
    int lastFrame() const;

private:
    void start(engine::Event&);
    void onMove(engine::PointerEvent&);
    bool rubSpot(int i, const engine::DisplayObject& hitMc);
    void spotCleared(int i);
    void finish();
    void stopListening();

    std::shared_ptr<engine::Clip> spot(int i) const;
    std::shared_ptr<engine::Clip> progress(int i) const;
    std::shared_ptr<engine::DisplayObject> hint(int i) const;
    std::shared_ptr<engine::DisplayObject> tool() const;
    std::shared_ptr<ProgressBar> bar() const;

    RubDetector rub_{RUB_LOW, RUB_HIGH};
    std::weak_ptr<engine::Container> game1Mc_;
    std::weak_ptr<engine::DisplayObject> eventMc_;
    std::weak_ptr<engine::DisplayObject> stage_;
    bool running_ = false;
};

}  // namespace game
