#pragma once

#include "engine/display/Clip.h"

namespace game {

// The advert loading cover that the ad manager puts over the stage while it waits before an
// interstitial: a "loading, please wait" card whose `progress_bar.bar` the manager stretches.
class Loading : public engine::Clip {
public:
    void initialize() override;

private:
    void frame1();
};

}  // namespace game
