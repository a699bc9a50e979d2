#pragma once

#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"

namespace game {

// The start screen: the title drops in, the play button slides in, and play leads to hand care,
// after an interstitial where adverts are supported.
class UIStartPage : public engine::Clip {
public:
    static constexpr double TITLE_START_Y = 800;
    static constexpr double BUTTONS_START_X = 900;

    void initialize() override;

private:
    void onAdded(engine::Event&);
    void onPlay(engine::PointerEvent&);
};

}  // namespace game
