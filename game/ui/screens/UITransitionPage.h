#pragma once

#include <memory>

#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"

namespace game {

// The curtain between the stages: it slides down over the screen ("full in"), shows the stage
// badges, plays the badge of the stage just done and waits for the player to tap it, then slides
// up and hides ("full out").
class UITransitionPage : public engine::Clip {
public:
    static constexpr double START_Y = 302 - 900;
    static constexpr double COVER_Y = 386;
    static constexpr double SLIDE = 900;

    void initialize() override;
    void prepare(int gameId, int frame);

    int gameId() const { return gameId_; }
    int badge() const { return frame_; }

private:
    std::shared_ptr<engine::Clip> badgeClip(int n) const;
    void onFirstAdded(engine::Event&);
    void showStageIcons();
    void fullIn();
    void playBadge();
    void onBadgeOver(engine::Event&);
    void onBadgeClick(engine::PointerEvent&);
    void slideOut();

    int gameId_ = 1;
    int frame_ = 1;
};

}  // namespace game
