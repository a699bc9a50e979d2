#pragma once

#include <memory>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"

namespace game {

// The fade through black: a black sheet on top of the stage whose alpha climbs by the speed each
// tick, says "dark over" once at full black, then clears and says "light over".
class DarkScene : public engine::Container {
public:
    static constexpr double SHEET_WIDTH = 1440;
    static constexpr double SHEET_HEIGHT = 1920;

    // The stage's one fade, created on the first call.
    static std::shared_ptr<DarkScene> getInstanse(engine::Stage& stage);

    explicit DarkScene(engine::Stage& stage);
    void dark(double speed = 0.01);
    double speed() const { return speed_; }

private:
    void onTick(engine::Event&);
    void finish();

    std::weak_ptr<engine::Stage> stage_;
    double speed_ = 0.01;
    bool darkSent_ = false;
    bool running_ = false;
};

}  // namespace game
