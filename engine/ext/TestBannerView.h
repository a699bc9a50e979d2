#pragma once

#include "engine/display/Container.h"

namespace engine {

// A test banner as the simulated advertising extension draws it over the stage, in the strip at
// the top or the bottom that the game keeps free for it.
class TestBannerView : public Container {
public:
    static constexpr const char* NAME = "simulatedTestBanner";

    // The banner's size in stage units.
    TestBannerView(double width, double height);

    // Centred horizontally, with its top edge at `top` (stage units).
    void place(double stageWidth, double top);
    double bannerWidth() const { return width_; }
    double bannerHeight() const { return height_; }

private:
    double width_;
    double height_;
};

}  // namespace engine
