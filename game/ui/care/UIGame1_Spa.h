#pragma once

#include <memory>

#include "engine/display/Clip.h"
#include "game/utils/ClipTimeline.h"

namespace game {

// The spa step: the hands dip into a bowl of warm water. The clip waits on its empty frame 1;
// the step plays it from frame 2 to its last frame in place of the stage's hand and nails, then
// shows the wet hands (`handMc.cagan1`) and reports "spa".
class UIGame1_Spa : public engine::Clip {
public:
    static constexpr const char* LABEL = "spa";
    static constexpr int FIRST_FRAME = 2;

    void initialize() override;

    // "stepComplete" goes to `eventMc`, or to the screen when none is given.
    void workInit(engine::Container& game1Mc, std::shared_ptr<engine::DisplayObject> eventMc = nullptr);

    bool playing() const { return timeline_.watching(); }

private:
    void onRemoved(engine::Event&);
    void done();
    std::shared_ptr<engine::DisplayObject> handChild(const char* name) const;

    ClipTimeline timeline_;
    std::weak_ptr<engine::Container> game1Mc_;
    std::weak_ptr<engine::DisplayObject> eventMc_;
};

}  // namespace game
