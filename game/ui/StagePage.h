#pragma once

#include <string>

#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"

namespace game {

// A screen with one button that leaves it: pressed once, it plays the click and takes the
// screen's passage.
class StagePage : public engine::Clip {
public:
    explicit StagePage(std::string buttonName) : buttonName_(std::move(buttonName)) {}
    void initialize() override;

protected:
    virtual void leave() = 0;

private:
    void onAdded(engine::Event&);
    void onPress(engine::PointerEvent&);

    std::string buttonName_;
};

}  // namespace game
