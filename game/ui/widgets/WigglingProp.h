#pragma once

#include <string>

#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"

namespace game {

// A prop on the table that looks like a tool (a polish bottle, a nail file): a press makes it
// wiggle about its own origin (drawn at its foot) and play its sound, so that it answers the child.
// A press during a wiggle is taken but starts no second one.
class WigglingProp : public engine::Clip {
public:
    static constexpr double WIGGLE_SECONDS = 0.5;
    // The swings of a wiggle, in degrees, each for an equal share of WIGGLE_SECONDS; it ends upright.
    static constexpr double SWINGS[] = {-12, 9, -5, 2, 0};

    explicit WigglingProp(std::string sound) : sound_(std::move(sound)) {}
    void initialize() override;

    bool wiggling() const { return wiggling_; }
    const std::string& sound() const { return sound_; }

private:
    void onDown(engine::PointerEvent& e);
    void swing(size_t step);

    std::string sound_;
    bool wiggling_ = false;
};

}  // namespace game
