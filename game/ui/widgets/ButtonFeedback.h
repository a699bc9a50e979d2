#pragma once

#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"

namespace game {

// The game's button look under the pointer: a yellow glow and a slight enlargement while the
// pointer is over it, gone when it leaves.
class ButtonFeedback {
public:
    static constexpr uint32_t GLOW_COLOR = 0xFFFF00;
    static constexpr double ENLARGE = 1.08;

    // Also shows the hand cursor over the button. The button holds the feedback; keep the handle
    // only to stop it again.
    static std::shared_ptr<ButtonFeedback> attach(const std::shared_ptr<engine::DisplayObject>& button);

    // Stops answering the pointer and drops the glow; the button keeps the scale it has now, so a
    // tapped button leaves the screen enlarged.
    void freeze();
    // Stops answering the pointer and gives the button back the look it had before the pointer came.
    void detach();

private:
    void over();
    void out(engine::Event& e);

    std::weak_ptr<engine::DisplayObject> button_;
    engine::ListenerId overId_{};
    engine::ListenerId outId_{};
    // The scale the button had before the pointer came, kept so that leaving restores it exactly.
    double scaleX_ = 1;
    double scaleY_ = 1;
    bool over_ = false;
};

}  // namespace game
