#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Bitmap.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/motion/Timer.h"
#include "game/orvalo/InterstitialTemplate.h"

namespace engine {
class Stage;
}

namespace game::orvalo {

class InterstitialAds;
class PicLoader;

// The interstitial on screen. It takes the stage over: a frozen picture of the scene (the
// scene's own children hidden meanwhile), a tinted backdrop that fades in, and the advert layer
// (the creative in its click holder, the frame, the close button, the extra elements, which the
// pointer goes through) laid out
// in a 1280 x 960 design space stretched to the stage, which slides up into place. The close
// button slides it away and fades the backdrop out; the creative runs the click operation and
// closes at once. Either way INTERSTITIAL_DISMISSED goes out and the stage is given back.
class InterstitialAdsView {
public:
    enum class Phase { Hidden, Pending, Shown, Closing };

    static constexpr double START_Y = 5000;   // where the advert layer waits below the screen
    static constexpr double CLOSED_Y = -800;  // where it slides to when closed
    static constexpr double PARK_X = 5000;
    static constexpr double REST_DISTANCE = 3;
    static constexpr double CLOSED_DISTANCE = 30;
    static constexpr double FADE_NEAR = 0.1;
    // The smallest close button in design units: 80 x 80 on the 1280 x 768 stage.
    static constexpr double MIN_CLOSE_WIDTH = 80;
    static constexpr double MIN_CLOSE_HEIGHT = 100;

    InterstitialAdsView(InterstitialAds& holder, PicLoader& loader);
    ~InterstitialAdsView();
    InterstitialAdsView(const InterstitialAdsView&) = delete;
    InterstitialAdsView& operator=(const InterstitialAdsView&) = delete;

    // Lays the advert out from the holder's data.
    void draw();
    bool drawn() const { return drawn_; }
    void markNotDrawn() { drawn_ = false; }
    // Takes the stage of `clip` over after `delayMs`; false (nothing happens) when there is no
    // creative to show, or an advert is already pending or up.
    bool show(engine::DisplayObject& clip, int delayMs);
    // Hides the advert at once and gives the stage back.
    void hide();
    // The creative of the current drawing is loaded.
    bool creativeReady() const;
    Phase phase() const;

    // One frame of the opening or closing animation.
    void tick();
    // Pointer-down on the creative or on the close button.
    void creativeClicked();
    void closeClicked();

    const InterstitialTemplate& layout() const { return template_; }
    const std::shared_ptr<engine::Container>& advertLayer() const { return advert_; }
    const std::shared_ptr<engine::Container>& backdropLayer() const { return backdrop_; }
    const std::shared_ptr<engine::Container>& creativeHolder() const { return creativeHolder_; }
    const std::shared_ptr<engine::Bitmap>& creative() const { return creative_; }
    const std::shared_ptr<engine::Bitmap>& frame() const { return frame_; }
    const std::shared_ptr<engine::Container>& closeHolder() const { return closeHolder_; }
    const std::shared_ptr<engine::Bitmap>& frozen() const { return frozen_; }
    const std::vector<std::shared_ptr<engine::DisplayObject>>& elements() const { return elements_; }
    double backdropAlpha() const { return alpha_; }
    double targetAlpha() const { return targetAlpha_; }
    const std::string& creativeUrl() const { return creativeUrl_; }

private:
    void takeOver();
    void giveBack(engine::Stage& stage);
    void drawBackdrop();
    void placeClose();
    void addElements(const nlohmann::json& descriptions);
    std::shared_ptr<engine::DisplayObject> makeElement(const nlohmann::json& description);

    InterstitialAds& holder_;
    PicLoader& loader_;
    InterstitialTemplate template_;
    std::shared_ptr<engine::Container> advert_ = std::make_shared<engine::Container>();
    std::shared_ptr<engine::Container> backdrop_ = std::make_shared<engine::Container>();
    std::shared_ptr<engine::Shape> backdropShape_ = std::make_shared<engine::Shape>();
    std::shared_ptr<engine::Container> creativeHolder_ = std::make_shared<engine::Container>();
    std::shared_ptr<engine::Bitmap> creative_ = std::make_shared<engine::Bitmap>();
    std::shared_ptr<engine::Bitmap> frame_ = std::make_shared<engine::Bitmap>();
    std::shared_ptr<engine::Container> closeHolder_ = std::make_shared<engine::Container>();
    std::shared_ptr<engine::Bitmap> close_ = std::make_shared<engine::Bitmap>();
    std::shared_ptr<engine::Container> elementsLayer_ = std::make_shared<engine::Container>();
    std::shared_ptr<engine::Bitmap> frozen_;
    std::vector<std::shared_ptr<engine::DisplayObject>> elements_;
    std::vector<std::weak_ptr<engine::DisplayObject>> wereInvisible_;
    std::unique_ptr<engine::Timer> delay_;
    std::weak_ptr<engine::DisplayObject> target_;  // the clip whose stage is taken over
    std::string creativeUrl_;
    bool drawn_ = false;
    bool closing_ = false;
    bool stageGiven_ = false;
    bool hiding_ = false;
    double alpha_ = 0;
    double targetAlpha_ = 1;
    uint32_t color_ = 0x000000;
    engine::ListenerId tickListener_ = 0;
};

}  // namespace game::orvalo
