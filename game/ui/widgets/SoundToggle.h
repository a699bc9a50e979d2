#pragma once

#include "engine/display/Clip.h"
#include "engine/events/PointerEvent.h"

namespace game {

// A two-frame toggle inside btnSounds: frame 1 on, frame 2 off. `btnMusic` switches the music,
// the other one the effects. Every launch starts with both on.
class SoundToggle : public engine::Clip {
public:
    enum class Kind { Music, Effects };
    explicit SoundToggle(Kind kind) : kind_(kind) {}

    void initialize() override;
    bool on() const { return currentFrame() == 1; }

private:
    void onAdded(engine::Event&);
    void onClick(engine::PointerEvent&);

    Kind kind_;
};

}  // namespace game
